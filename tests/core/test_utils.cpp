/*
 * Checks that dates come out month first and without padding zeros, each row of the data slot
 * feeding one run of the test.
 */
#include "utils/utils.h"

#include <QLocale>
#include <QTest>

class TestUtils : public QObject {
    Q_OBJECT

private slots:
    void formatDate_data();
    void formatDate();
};

void TestUtils::formatDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("March") << QDate(2024, 3, 15) << "3/15/2024";
    QTest::newRow("first of the year") << QDate(2025, 1, 1) << "1/1/2025";
    QTest::newRow("last of the year") << QDate(2024, 12, 31) << "12/31/2024";
}

void TestUtils::formatDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // French puts the day first, so formatting by the default locale would give 15/03/2024, not
    // 3/15/2024, and fail.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(Utils::formatDate(date), text);
}

QTEST_GUILESS_MAIN(TestUtils)
#include "test_utils.moc"
