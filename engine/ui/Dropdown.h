#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/BoundAction.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;
class Text;

// A drop-down list of texts. A tap opens the list of options over everything else (below the
// drop-down, or above it when there is no room below); a tap on an option chooses it and
// closes the list, a tap anywhere else just closes it. A new value runs the layout's
// onValueChanged actions and then raises valueChanged. captionText shows the chosen option.
class Dropdown : public Selectable, public PointerPressHandler {
    ENGINE_COMPONENT(Dropdown)
  public:
    // The list draws in its own canvas, above the screen's canvases.
    static constexpr int kListSortingOrder = 30000;

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    // Chooses an option (clamped to the options there are) and tells the listeners.
    void setValue(int value);
    void setValueWithoutNotify(int value);

    bool isOpen() const { return static_cast<bool>(list_); }
    void open();
    void close();
    // The open list's top node, or null.
    Node* listNode() const { return list_.get(); }

    void onPointerClick(const PointerEventData&) override { open(); }

    Event<int> valueChanged;

  protected:
    void onEnable() override;
    void onDisable() override { close(); }

  private:
    void set(int value, bool notify);
    int clampValue(int value) const;
    void refreshCaption();
    void pick(int index);
    Node* buildList();
    void addOption(Node& list, int index, float rowHeight);

    std::vector<std::string> options_;
    int value_ = 0;
    Handle<Text> captionText_;
    float itemHeight_ = 0;  // 0: as tall as the drop-down
    float fontSize_ = 40;
    Color listColor_{1, 1, 1, 1};
    Color selectedColor_{0.85f, 0.85f, 0.85f, 1};
    Color textColor_{0, 0, 0, 1};
    std::vector<BoundAction> onValueChanged_;
    Handle<Node> list_;
};

}  // namespace engine
