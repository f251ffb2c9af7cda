/*
 * Stands in for the person at the desktop: each question is recorded and then answered from the
 * queue for its kind, oldest answer first. When a queue is empty the answer is a refusal or a
 * cancel, and most kinds also count it in unanswered, so a test can tell that its script fell
 * short. Dialogs go to onModal if it is set, otherwise to modalAnswers.
 */
#include "support/scripted_desktop.h"

#include <QDialog>
#include <QLabel>

namespace corvane {
namespace {

// Leaves out untouched when the queue is empty, so whatever the caller put there beforehand serves
// as the default answer.
template <typename T>
bool TakeFront(std::deque<T>& queue, T& out) {
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

// Picks the answer that agrees to the least: No for YesNo, Cancel wherever there is one.
MsgAnswer CautiousAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

}  // namespace

QStringList ScriptedDesktop::QuestionTexts() const {
    QStringList texts;
    for (const Question& q : questions)
        if (q.kind == Question::Message || q.kind == Question::Notify) texts << q.text;
    return texts;
}

void ScriptedDesktop::Reset() {
    messageAnswers.clear();
    notifyAnswers.clear();
    openAnswers.clear();
    saveAnswers.clear();
    fontAnswers.clear();
    colorAnswers.clear();
    customColorAnswers.clear();
    questions.clear();
    beeps = unanswered = waitCursorUses = 0;
    startedPrograms.clear();
    startedArguments.clear();
    helpFiles.clear();
    modalAnswers.clear();
    onModal = nullptr;
    modals.clear();
}

MsgAnswer ScriptedDesktop::DoMessage(QWidget*, const QString& caption, const QString& text,
                                     MsgButtons buttons, MsgIcon icon) {
    Record({Question::Message, caption, text, buttons, icon, false});
    MsgAnswer a;
    if (TakeFront(messageAnswers, a)) return a;
    // A plain OK box needs no script.
    if (buttons != MsgButtons::Ok) ++unanswered;
    return CautiousAnswer(buttons);
}

bool ScriptedDesktop::DoNotifyQuestion(QWidget*, const QString& caption, const QString& text,
                                       bool showOptOut, bool* optOut) {
    Record({Question::Notify, caption, text, MsgButtons::OkCancel, MsgIcon::None, showOptOut});
    NotifyAnswer a{false, false};
    if (!TakeFront(notifyAnswers, a)) ++unanswered;
    // The opt-out counts only if the box offered it: a scripted true with showOptOut false still
    // gives false.
    if (optOut) *optOut = showOptOut && a.optOut;
    return a.ok;
}

QString ScriptedDesktop::DoOpenFileName(QWidget*, const QString& caption, const QString&,
                                        const QString&, bool* readOnly) {
    Record({Question::OpenFile, caption, {}, MsgButtons::OkCancel, MsgIcon::None, false});
    OpenAnswer a;
    if (!TakeFront(openAnswers, a)) ++unanswered;
    // An empty path means cancelled, and then the caller's flag keeps its value.
    if (readOnly && !a.path.isEmpty()) *readOnly = a.readOnly;
    return a.path;
}

QString ScriptedDesktop::DoSaveFileName(QWidget*, const QString& caption, const QString& suggested,
                                        const QString&) {
    // The suggested name is recorded in the place of the question's text.
    Record({Question::SaveFile, caption, suggested, MsgButtons::OkCancel, MsgIcon::None, false});
    QString a;
    if (!TakeFront(saveAnswers, a)) ++unanswered;
    return a;
}

std::optional<QFont> ScriptedDesktop::DoChooseFont(QWidget*, const QFont&) {
    Record({Question::Font, {}, {}, MsgButtons::OkCancel, MsgIcon::None, false});
    std::optional<QFont> a;
    if (!TakeFront(fontAnswers, a)) ++unanswered;
    return a;
}

std::optional<QColor> ScriptedDesktop::DoChooseColor(QWidget*, const QColor&,
                                                     std::array<QRgb, 16>& customColors) {
    Record({Question::Color, {}, {}, MsgButtons::OkCancel, MsgIcon::None, false});
    // Copied first, because the next line may overwrite the caller's colours. That happens even
    // when the colour itself is then cancelled, and a missing custom set is not counted as
    // unanswered.
    offeredCustomColors = customColors;
    TakeFront(customColorAnswers, customColors);
    std::optional<QColor> a;
    if (!TakeFront(colorAnswers, a)) ++unanswered;
    return a;
}

bool ScriptedDesktop::StartProgram(const QString& path, const QStringList& arguments) {
    startedPrograms << path;
    startedArguments << arguments;
    return startProgramResult;
}

void ScriptedDesktop::Record(Question q) {
    // Stamps the depth at the moment of asking, so a test can check later whether a question came
    // up under a wait cursor.
    q.waitCursorDepth = waitCursorDepth;
    questions.push_back(q);
}

int ScriptedDesktop::DoRunModal(QDialog& dialog) {
    Modal m{dialog.objectName(), dialog.windowTitle(), {}};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) m.texts << label->text();
    // Recorded before the dialog runs, so the texts are those it opened with, and a handler finds
    // its own dialog as the last entry.
    modals.push_back(m);
    // A handler takes precedence and leaves modalAnswers unused.
    if (onModal) return onModal(dialog);
    int a = QDialog::Rejected;
    TakeFront(modalAnswers, a);
    return a;
}

}  // namespace corvane
