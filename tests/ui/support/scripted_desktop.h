#pragma once

#include <QList>
#include <deque>
#include <functional>
#include <vector>

#include "ui/desktop.h"

namespace corvane {

// A desktop for tests: it installs itself for its lifetime, records every
// question, message and beep, and answers from queues that the test fills.
// A question with an empty queue gets the cautious answer (Cancel, No, or
// nothing chosen) and is counted in `unanswered`, so a test can tell that a
// flow asked more than it expected.
class ScriptedDesktop : public Desktop {
  public:
    struct Question {
        enum Kind { Message, Notify, OpenFile, SaveFile, Font, Color } kind;
        QString caption;
        QString text;
        MsgButtons buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        bool showOptOut = false;
        // Wait cursors shown while it was asked: none, since every question
        // lifts them.
        int waitCursorDepth = 0;
    };
    struct NotifyAnswer {
        bool ok = true;
        bool optOut = false;
    };
    struct OpenAnswer {
        QString path;  // empty = cancelled
        bool readOnly = false;
    };
    // A box run through RunModal, as it stood when it was run.
    struct Modal {
        QString name;       // the dialog's objectName, its number
        QString caption;    // its window title
        QStringList texts;  // the texts of its labels, in order
    };

    ScriptedDesktop() { SetDesktop(this); }
    ~ScriptedDesktop() override { SetDesktop(nullptr); }
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    // Answers, taken front first.
    std::deque<MsgAnswer> messageAnswers;
    std::deque<NotifyAnswer> notifyAnswers;
    std::deque<OpenAnswer> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    // The custom colours that the person leaves in each colour chooser (OK or
    // Cancel alike), front first; with none left they stay as offered.
    std::deque<std::array<QRgb, 16>> customColorAnswers;
    bool startProgramResult = true;
    // Results for RunModal; with none left a box gets QDialog::Rejected (it is
    // not counted as unanswered: most boxes only inform). When onModal is set
    // it is called with the box instead and its result returned, so a test
    // can look at the live dialog or press its buttons.
    std::deque<int> modalAnswers;
    std::function<int(QDialog&)> onModal;

    // What happened.
    std::vector<Question> questions;
    int beeps = 0;
    int unanswered = 0;
    QStringList startedPrograms;
    QList<QStringList> startedArguments;
    QStringList helpFiles;
    std::vector<Modal> modals;
    // The custom colours that the last colour chooser was opened with.
    std::array<QRgb, 16> offeredCustomColors{};
    int waitCursorDepth = 0;
    int waitCursorUses = 0;

    // The texts of all message and notification questions, in order.
    QStringList QuestionTexts() const;
    void Reset();

  protected:
    MsgAnswer DoMessage(QWidget* owner, const QString& caption, const QString& text,
                        MsgButtons buttons, MsgIcon icon) override;
    bool DoNotifyQuestion(QWidget* owner, const QString& caption, const QString& text,
                          bool showOptOut, bool* optOut) override;
    QString DoOpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                           const QString& filter, bool* readOnly) override;
    QString DoSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                           const QString& filter) override;
    std::optional<QFont> DoChooseFont(QWidget* owner, const QFont& initial) override;
    std::optional<QColor> DoChooseColor(QWidget* owner, const QColor& initial,
                                        std::array<QRgb, 16>& customColors) override;
    int DoRunModal(QDialog& dialog) override;

  public:
    void Beep() override { ++beeps; }
    bool StartProgram(const QString& path, const QStringList& arguments) override;
    void ShowHelp(QWidget*, const QString& file) override { helpFiles << file; }
    void PushWaitCursor() override {
        ++waitCursorDepth;
        ++waitCursorUses;
    }
    void PopWaitCursor() override { --waitCursorDepth; }

  private:
    void Record(Question q);
};

}  // namespace corvane
