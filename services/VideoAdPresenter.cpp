/*
 * Builds the advert panel and the banner strip out of engine nodes and shows them on request. Each
 * is built once, on first need, left inactive and kept through a handle; later calls reuse it.
 * present passes the clip and its callbacks on to the panel and itself reports only the refusals,
 * while showBanner lays the strip out afresh on each call, so position and colour may change
 * between calls.
 */
#include "services/VideoAdPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/AdBackKey.h"

namespace services {
namespace {

using engine::Node;
using engine::Vec2;

constexpr engine::Color kPaper{0.969f, 0.945f, 0.890f, 1};  // the UI kit's paper
constexpr engine::Color kAmber{0.949f, 0.710f, 0.267f, 1};  // and its amber

// Anchors on opposite corners with a zero size delta make the node exactly as large as its parent,
// whatever the screen size.
void stretch(Node& node) {
    node.rect().anchorMin = {0, 0};
    node.rect().anchorMax = {1, 1};
    node.rect().sizeDelta = {0, 0};
}

// Pinned to one point of the parent (0..1 on each axis) at an offset from it.
void pin(Node& node, Vec2 anchor, Vec2 offset, Vec2 size) {
    node.rect().anchorMin = anchor;
    node.rect().anchorMax = anchor;
    node.rect().anchoredPosition = offset;
    node.rect().sizeDelta = size;
}

engine::Text& label(Node& node, const std::string& text, float fontSize, engine::Color colour,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    auto* t = node.addComponent<engine::Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(colour);
    t->setAlignment(align);
    return *t;
}

engine::Image& picture(Node& node, const std::string& path) {
    auto* image = node.addComponent<engine::Image>();
    image->setPicture(path);
    return *image;
}

// A persistent top node with a canvas of its own at `order`.
Node& layer(engine::World& world, const std::string& name, int order) {
    Node* node = world.createNode(name);
    world.makePersistent(node);
    stretch(*node);
    node->addComponent<engine::Canvas>()->setSortingOrder(order);
    return *node;
}

}  // namespace

// Both nodes are persistent, so a screen change does not remove them and they have to be destroyed
// here. Either may never have been built, hence the tests.
VideoAdPresenter::~VideoAdPresenter() {
    if (panel_)
        panel_->node()->destroy();
    if (banner_)
        banner_->destroy();
}

// AdPanel
//   Backdrop    black, over the whole screen: the game below gets no taps
//   Video       the clip, fitted to the screen
//   Tag         "廣告"
//   Countdown   seconds left (to the reward)
//   Close       comes up after a while or at the end
AdPanel& VideoAdPresenter::ensurePanel() {
    if (panel_)
        return *panel_;
    Node& root = layer(world_, "AdPanel", kPanelSortingOrder);
    auto* panel = root.addComponent<AdPanel>();

    // The backdrop is created before its siblings so that the video, the texts and the close
    // button lie over it.
    Node* backdrop = world_.createNode("Backdrop", &root);
    stretch(*backdrop);
    backdrop->addComponent<engine::Image>()->setColor({0, 0, 0, 1});

    Node* video = world_.createNode("Video", &root);
    stretch(*video);
    panel->video = video->addComponent<engine::VideoPlayer>();

    Node* tag = world_.createNode("Tag", &root);
    // Anchor {0, 1} is the parent's top left corner, and y grows upwards: the offset {150, -120}
    // moves 150 to the right and 120 down.
    pin(*tag, {0, 1}, {150, -120}, {220, 90});
    // The badge is decoration and must not catch taps.
    picture(*tag, "UI/badge").setRaycastTarget(false);
    Node* tagText = world_.createNode("Label", tag);
    stretch(*tagText);
    label(*tagText, "廣告", 48, kPaper);

    Node* countdown = world_.createNode("Countdown", &root);
    pin(*countdown, {0.5f, 1}, {0, -120}, {560, 90});
    panel->countdown = &label(*countdown, "", 42, kPaper);

    Node* close = world_.createNode("Close", &root);
    pin(*close, {1, 1}, {-110, -120}, {120, 120});
    picture(*close, "UI/icon_close");
    panel->closeButton = close->addComponent<engine::Button>();
    // The action holds a handle, not the bare pointer, and tests it on each click, so a click that
    // comes after the panel is gone does nothing.
    panel->closeButton->addClickAction([handle = engine::Handle<AdPanel>(panel)] {
        if (handle)
            handle->Close();
    });

    // Registered here because this part runs once per panel; in present it would be repeated for
    // each advert.
    world_.system<AdBackKey>().watch(*panel);
    root.setActive(false);
    panel_ = panel;
    return *panel;
}

void VideoAdPresenter::present(AdFormat format, const std::string& clip, AdPlayback playback) {
    AdPanel& panel = ensurePanel();
    // One advert at a time: the second request fails through its own callback and the running
    // advert keeps its playback.
    if (panel.showing()) {
        playback.failed("另一則廣告正在播放");
        return;
    }
    // When show returns false the caller still gets an answer, failed, before present returns.
    if (!panel.show(format, clip, playback)) {
        engine::Log::warning("廣告影片 '" + clip + "' 無法播放");
        playback.failed("廣告影片無法播放");
    }
}

// AdBanner
//   Strip       the banner's background colour, across the bottom (or top)
//     Logo, Title, Line, Tag
engine::Node& VideoAdPresenter::ensureBanner() {
    if (banner_)
        return *banner_;
    Node& root = layer(world_, "AdBanner", kBannerSortingOrder);
    // The strip gets no anchors, size or colour here; showBanner sets them all before the root
    // becomes active.
    Node* strip = world_.createNode("Strip", &root);
    strip->addComponent<engine::Image>();

    Node* logo = world_.createNode("Logo", strip);
    pin(*logo, {0, 0.5f}, {110, 0}, {140, 140});
    picture(*logo, "UI/logo_mark").setRaycastTarget(false);
    Node* title = world_.createNode("Title", strip);
    pin(*title, {0, 0.5f}, {560, 28}, {700, 70});
    label(*title, "菜鳥調查員事件簿", 54, kPaper, engine::TextAlign::MiddleLeft);
    Node* line = world_.createNode("Line", strip);
    pin(*line, {0, 0.5f}, {560, -40}, {700, 56});
    label(*line, "新的案件等你來破", 38, kAmber, engine::TextAlign::MiddleLeft);
    Node* tag = world_.createNode("Tag", strip);
    pin(*tag, {1, 1}, {-60, -30}, {100, 44});
    label(*tag, "廣告", 30, kPaper);

    root.setActive(false);
    // The handle is set last, when the whole tree stands, since a set handle makes the next call
    // skip the building.
    banner_ = &root;
    return root;
}

void VideoAdPresenter::showBanner(BannerPosition position, engine::Color background) {
    Node& root = ensureBanner();
    // Strip is the root's only direct child, so index 0 finds it. Another child created before it
    // in ensureBanner would break this.
    Node* strip = root.child(0);
    const bool top = position == BannerPosition::TopCenter;
    // Both anchors sit on the same edge and span x from 0 to 1, so the width follows the screen
    // and the height is exactly kBannerHeight. With the pivot on that edge too, the strip grows
    // inwards: at the bottom it covers y 0 to 180.
    strip->rect().anchorMin = {0, top ? 1.0f : 0.0f};
    strip->rect().anchorMax = {1, top ? 1.0f : 0.0f};
    strip->rect().pivot = {0.5f, top ? 1.0f : 0.0f};
    strip->rect().anchoredPosition = {0, 0};
    strip->rect().sizeDelta = {0, kBannerHeight};
    strip->getComponent<engine::Image>()->setColor(background);
    root.setActive(true);
}

void VideoAdPresenter::hideBanner() {
    // Hiding before the first showBanner is allowed and builds nothing.
    if (banner_)
        banner_->setActive(false);
}

}  // namespace services
