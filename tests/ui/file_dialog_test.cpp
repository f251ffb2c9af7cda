/*
 * Opens the dialog from MakeFileDialog on a real folder, once per accept mode, and measures its
 * "treeView" against the size hints of the view and its header.
 */
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QtTest>

#include "support/test_folder.h"
#include "ui/file_dialog.h"

using namespace corvane;

Q_DECLARE_METATYPE(QFileDialog::AcceptMode)

class FileDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void columnsShowWhole_data() {
        QTest::addColumn<QFileDialog::AcceptMode>("mode");
        QTest::newRow("Open") << QFileDialog::AcceptOpen;
        QTest::newRow("Save As") << QFileDialog::AcceptSave;
    }

    // A folder of files as people have them: the dialog opens with every
    // column showing its heading and its texts whole, side by side.
    void columnsShowWhole() {
        QFETCH(QFileDialog::AcceptMode, mode);
        TestFolder dir;
        QVERIFY(QDir(dir.path()).mkdir("a folder"));
        QFile big(dir.Write("a file with a longer name.bin", "B"));  // 29 characters
        // Makes the file 1048552 bytes, 24 short of 1 MiB, so that the size column has a long text
        // to show.
        QVERIFY(big.resize(1023 * 1024 + 1000));
        dir.Write("x.jpeg", "x");

        const std::unique_ptr<QFileDialog> dialog =
            MakeFileDialog(nullptr, "Files", dir.filePath("x.jpeg"), "All Files (*)", mode);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* view = dialog->findChild<QTreeView*>("treeView");
        QVERIFY(view && view->isVisible());
        // QFileSystemModel fills in the folder in the background, so the three entries (the
        // folder, the big file and x.jpeg) are waited for; measuring earlier would miss rows.
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 3);
        QCOMPARE(dialog->selectedFiles(), QStringList{dir.filePath("x.jpeg")});

        QHeaderView* header = view->header();
        QCOMPARE(header->count() - header->hiddenSectionCount(), 4);
        for (int column = 0; column < 4; ++column) {
            // The width a column needs is the largest of its heading's hint and the hints of its
            // three cells.
            int widest = header->sectionSizeHint(column);
            for (int row = 0; row < 3; ++row) {
                const QModelIndex index = view->model()->index(row, column, view->rootIndex());
                widest = std::max(widest, view->sizeHintForIndex(index).width());
            }
            QVERIFY2(header->sectionSize(column) >= widest,
                     qPrintable(QString("column %1: %2 < %3")
                                    .arg(column)
                                    .arg(header->sectionSize(column))
                                    .arg(widest)));
        }
        // Wide enough columns are not sufficient: their sum must also fit the viewport, or the
        // last ones would be reached only by scrolling.
        QVERIFY2(
            header->length() <= view->viewport()->width(),
            qPrintable(QString("%1 > %2").arg(header->length()).arg(view->viewport()->width())));
        QVERIFY(dialog->screen()->availableGeometry().size().width() >= dialog->width());
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
