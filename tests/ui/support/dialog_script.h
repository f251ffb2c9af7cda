#pragma once

#include <QString>
#include <deque>
#include <functional>

class QDialog;

namespace corvane {

class ScriptedDesktop;

// Answers the boxes that a flow runs through the desktop (RunModal), one act
// each, in turn. The box is shown as its modal run would show it, the act
// works its controls with real keys and clicks, and the run's result is what
// the act left: Accepted or Rejected once the box has closed, Rejected while
// it is still open (it is then hidden). A box with no act left is rejected.
class DialogScript {
  public:
    using Act = std::function<void(QDialog&)>;

    // Takes over desk's onModal for its lifetime.
    explicit DialogScript(ScriptedDesktop& desk);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void Then(Act act);
    // Acts not yet used.
    std::size_t Pending() const { return m_acts.size(); }

    // Selects what the entry field of that name holds (the edit part of a
    // combo box) and types text over it, a key for each character.
    static void TypeInto(QDialog& dialog, const char* name, const QString& text);
    // Clicks the button of that name.
    static void Click(QDialog& dialog, const char* name);

  private:
    int Run(QDialog& dialog);

    ScriptedDesktop& m_desk;
    std::deque<Act> m_acts;
};

}  // namespace corvane
