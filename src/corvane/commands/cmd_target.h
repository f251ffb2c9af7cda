#pragma once

#include <QString>
#include <optional>

namespace corvane {

// The state that a command's update handler gives its menu item and button.
// A target that handles a command starts from "enabled"; a command that no
// target along the route handles is disabled.
struct CCmdUI {
    bool enabled = true;
    std::optional<bool> checked;  // unset: the item is not a check item
    std::optional<QString> text;  // unset: the item keeps its text
};

// Something a command can be routed to: the active view, its document, the
// main frame and the application, tried in that order until one handles it.
class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    // Carries out the command when this target handles it; returns whether
    // it did, so that routing stops there.
    virtual bool OnCommand(int id) {
        (void)id;
        return false;
    }

    // When this target handles the command, fills in its state and returns
    // true; otherwise leaves ui alone and returns false.
    virtual bool OnUpdateCommand(int id, CCmdUI& ui) {
        (void)id;
        (void)ui;
        return false;
    }
};

}  // namespace corvane
