#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace corvane {

// A small window that shows one help file (HTML under its .HLP name). There
// is one window per file: asking for a file that is already open brings its
// window to the front. Links between the help files open in the same window;
// Esc closes it.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // Shows the file (a full path) and returns its window. The window belongs
    // to the owner's window, so it is not blocked while that window is a
    // modal dialog, and goes when it goes.
    static HelpWindow* Show(const QString& file, QWidget* owner);

    // The open window of that file, or none.
    static HelpWindow* Find(const QString& file);

    QString file() const { return file_; }
    QTextBrowser* browser() const { return browser_; }

  private:
    HelpWindow(const QString& file, QWidget* owner);
    void UpdateTitle();

    QString file_;
    QTextBrowser* browser_;
};

}  // namespace corvane
