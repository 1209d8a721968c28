#include "services/Backoff.h"

#include <algorithm>
#include <cmath>

namespace services {

double backoffSeconds(int failures, int maxExponent) {
    return std::exp2(std::clamp(failures, 0, std::max(0, maxExponent)));
}

double backoffSecondsCapped(int failures, double maxSeconds) {
    // 2^30 s is decades: past it the exponent only risks overflow.
    return std::min(maxSeconds, backoffSeconds(failures, 30));
}

}  // namespace services
