#pragma once

namespace services {

// Seconds to wait before retrying after `failures` consecutive failures (counted from 1):
// 2, 4, 8, ... doubling up to 2 to the power `maxExponent`, and that from then on.
double backoffSeconds(int failures, int maxExponent = 6);

// The same doubling, capped at `maxSeconds` instead of at a power of two.
double backoffSecondsCapped(int failures, double maxSeconds);

}  // namespace services
