/*
 * Checks the reading of a value from the command line: HexValueText gives the digits of a
 * hexadecimal value or an empty text when it refuses, and FirstArgument finds the first argument
 * that is no option.
 */
#include <QtTest>

#include "ui/value_argument.h"

using namespace corvane;

class ValueArgumentTest : public QObject {
    Q_OBJECT
  private slots:
    void hexValueText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("float") << "40490fdb"
                               << "40490fdb";
        QTest::newRow("one digit") << "F"
                                   << "F";
        // Sixteen digits, the most that 64 bits hold, pass with their capitals kept.
        QTest::newRow("sixteen") << "0123456789abcDEF"
                                 << "0123456789abcDEF";
        QTest::newRow("0x before") << "0X7f"
                                   << "7f";
        // One digit more is refused whole, not cut to sixteen.
        QTest::newRow("seventeen") << "0123456789abcdef0"
                                   << "";
        QTest::newRow("not hex") << "40490fdg"
                                 << "";
        QTest::newRow("blank inside") << "12 34"
                                      << "";
        QTest::newRow("only 0x") << "0x"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("a file name") << "file.txt"
                                     << "";
        // U+FF11, the fullwidth one, is a digit to QChar::isDigit but not a hexadecimal digit
        // here.
        QTest::newRow("a wide digit") << QString::fromUtf8("\xef\xbc\x91") << "";
    }
    void hexValueText() {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QCOMPARE(HexValueText(text), digits);
    }

    void firstArgumentPassesOverOptions() {
        QCOMPARE(FirstArgument({}), QString());
        QCOMPARE(FirstArgument({"--style=x", "ff", "ee"}), QString("ff"));
        // After a bare -- even a text that starts with a dash is an argument, which -v below is
        // not.
        QCOMPARE(FirstArgument({"--", "-1"}), QString("-1"));
        QCOMPARE(FirstArgument({"-v"}), QString());
    }
};

QTEST_MAIN(ValueArgumentTest)
#include "value_argument_test.moc"
