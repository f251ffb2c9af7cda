/*
 * Lays out two file rows in a grid and hands it back without a parent, so the caller has to
 * install it in a dialog; the labels belong to owner from the start, while the four fields are
 * placed as given.
 */
#include "corvane/dialogs/file_pair_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace corvane {

QGridLayout* FilePairFields(QWidget* owner, QComboBox* file1, QLineEdit* offset1, QComboBox* file2,
                            QLineEdit* offset2) {
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QObject::tr("File 1:"), owner), 0, 0);
    fields->addWidget(file1, 0, 1);
    fields->addWidget(new QLabel(QObject::tr("Starting Offset:"), owner), 0, 2);
    fields->addWidget(offset1, 0, 3);
    fields->addWidget(new QLabel(QObject::tr("File 2:"), owner), 1, 0);
    fields->addWidget(file2, 1, 1);
    fields->addWidget(new QLabel(QObject::tr("Starting Offset:"), owner), 1, 2);
    fields->addWidget(offset2, 1, 3);
    fields->setColumnStretch(1, 1);
    return fields;
}

}  // namespace corvane
