#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QDialog;
class QWidget;

namespace corvane {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Warning, Error };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Every place where a program talks to the person goes through this seam:
// questions, message boxes, the beep, the choosers, starting another program,
// help and the wait cursor. The Qt implementation shows real dialogs; tests
// install a scripted one that records each call and answers from a queue.
//
// Whatever waits for the person (a question, a message, a chooser, a box)
// shows the normal pointer: the wait cursor is lifted for as long as it is
// up and put back afterwards.
class Desktop {
  public:
    virtual ~Desktop() = default;

    MsgAnswer Message(QWidget* owner, const QString& caption, const QString& text,
                      MsgButtons buttons, MsgIcon icon);

    // A yes/no question with an opt-out box ("&Disable notification
    // message"). Returns true for OK; *optOut tells whether the box was
    // ticked. With showOptOut false the box is hidden and *optOut stays false.
    bool NotifyQuestion(QWidget* owner, const QString& caption, const QString& text,
                        bool showOptOut, bool* optOut);

    virtual void Beep() = 0;

    // Empty result when the person cancels. readOnly, when given, offers the
    // Read Only box and reports it.
    QString OpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter, bool* readOnly);
    QString SaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                         const QString& filter);

    // Fixed-pitch fonts in upright styles only, without effects.
    std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial);
    std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial,
                                      std::array<QRgb, 16>& customColors);

    // Starts a program detached; false when it could not be started.
    virtual bool StartProgram(const QString& path, const QStringList& arguments) = 0;

    // Shows a help file in the help window.
    virtual void ShowHelp(QWidget* owner, const QString& file) = 0;

    // Runs one of the programs' own boxes (About, missing help) modally and
    // returns its result, QDialog::Accepted or QDialog::Rejected.
    int RunModal(QDialog& dialog);

    virtual void PushWaitCursor() = 0;
    virtual void PopWaitCursor() = 0;

  protected:
    // What each of the calls above does once the wait cursor is lifted.
    virtual MsgAnswer DoMessage(QWidget* owner, const QString& caption, const QString& text,
                                MsgButtons buttons, MsgIcon icon) = 0;
    virtual bool DoNotifyQuestion(QWidget* owner, const QString& caption, const QString& text,
                                  bool showOptOut, bool* optOut) = 0;
    virtual QString DoOpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                                   const QString& filter, bool* readOnly) = 0;
    virtual QString DoSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                                   const QString& filter) = 0;
    virtual std::optional<QFont> DoChooseFont(QWidget* owner, const QFont& initial) = 0;
    virtual std::optional<QColor> DoChooseColor(QWidget* owner, const QColor& initial,
                                                std::array<QRgb, 16>& customColors) = 0;
    virtual int DoRunModal(QDialog& dialog) = 0;
};

// The desktop in use: the Qt one unless a test installed another.
Desktop& desktop();

// Installs d (not owned) as the desktop in use; nullptr goes back to Qt's.
void SetDesktop(Desktop* d);

// Shows the wait cursor for the life of the object.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The wait cursor for the life of the object, when the work ahead is long
// enough to need it.
class WaitCursorIf {
  public:
    explicit WaitCursorIf(bool shown) {
        if (shown) m_cursor.emplace();
    }

  private:
    std::optional<WaitCursor> m_cursor;
};

// Lifts every wait cursor shown for the life of the object, and puts them
// back afterwards.
class WaitCursorPause {
  public:
    WaitCursorPause();
    ~WaitCursorPause();
    WaitCursorPause(const WaitCursorPause&) = delete;
    WaitCursorPause& operator=(const WaitCursorPause&) = delete;

  private:
    int m_nLifted;
};

}  // namespace corvane
