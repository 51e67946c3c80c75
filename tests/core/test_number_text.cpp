/*
 * Checks the two conversions between doubles and text. numberText() writes the shortest digits
 * that still identify the value, with a point or an exponent so that a whole number is
 * recognisable as a decimal. parseDecimal() goes the other way but accepts far less: plain digits
 * with at most one point, and an empty optional for anything else. It therefore does not read all
 * that numberText() writes, such as signs, exponents or NaN. Neither may depend on the C locale.
 */
#include "text/number_text.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <string>
#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void roundTripsEveryFiniteValue_data();
    void roundTripsEveryFiniteValue();
    void parseDecimal_data();
    void parseDecimal();
    void parseDecimalRejects_data();
    void parseDecimalRejects();
    void parseDecimalIgnoresLocale();
};

void TestNumberText::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const double inf = std::numeric_limits<double>::infinity();
    // A whole value gets ".0", and the sign of zero is kept.
    QTest::newRow("whole") << 270.0 << "270.0";
    QTest::newRow("negative whole") << -270.0 << "-270.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("no rounding") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("step 6") << 0.1 * 0.2 << "0.020000000000000004";
    QTest::newRow("step 4") << (35.0 - 26.0) * 1.0 * 0.33 << "2.97";
    QTest::newRow("step 5") << (12.0 - 8.0) * 1.0 * 0.84 << "3.36";
    QTest::newRow("load") << 100.0 + 50.5 << "150.5";
    QTest::newRow("2400") << 2400.0 << "2400.0";
    QTest::newRow("27000") << 27000.0 << "27000.0";
    QTest::newRow("250") << 250.0 << "250.0";
    QTest::newRow("month") << 8100.0 << "8100.0";
    // 1.2 * 3 is 3.5999999999999996 in doubles, so this product falls just short of the 8100 in
    // the row above. The text must show that difference and not round it away.
    QTest::newRow("month by one factor") << 1.2 * 3 * 2250 << "8099.999999999999";
    QTest::newRow("cost") << 22.500000000000004 << "22.500000000000004";
    QTest::newRow("cost per month") << 675.0000000000001 << "675.0000000000001";
    // Exponents start at 1e21, with a plus sign, no padding and no ".0" after a single digit. Just
    // below, the value is written out in full: 16 nines, then zeros up to the point.
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("just below 1e21") << 999999999999999900000.0 << "999999999999999900000.0";
    QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
    QTest::newRow("7.5e-8") << 7.5e-8 << "7.5e-8";
    // The lower limit: 0.000001 is still written plainly, anything smaller gets an exponent.
    QTest::newRow("1e-6 is plain") << 0.000001 << "0.000001";
    QTest::newRow("below 1e-6") << 0.00000099 << "9.9e-7";
    QTest::newRow("negative small") << -1.5e-7 << "-1.5e-7";
    QTest::newRow("smallest subnormal") << 5e-324 << "5e-324";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("negative large") << -1.2345e300 << "-1.2345e+300";
    QTest::newRow("tiny") << 1.2345e-300 << "1.2345e-300";
    QTest::newRow("17 digits") << 123456789.12345679 << "123456789.12345679";
    QTest::newRow("NaN") << std::nan("") << "NaN";
    QTest::newRow("Infinity") << inf << "Infinity";
    QTest::newRow("-Infinity") << -inf << "-Infinity";
}

void TestNumberText::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The leading :: is needed because the test slot has the same name and would hide the function
    // under test. The same goes for parseDecimal.
    QCOMPARE(QString::fromStdString(::numberText(value)), text);
}

void TestNumberText::roundTripsEveryFiniteValue_data()
{
    QTest::addColumn<double>("value");
    for (const double value : { 1.0 / 3, 2.0 / 3, 1e20, 1e-5, 123.456, 5e-324, 2.2250738585072014e-308,
                                9007199254740993.0, 0.1 * 3 })
        QTest::addRow("%.17g", value) << value;
}

void TestNumberText::roundTripsEveryFiniteValue()
{
    QFETCH(double, value);
    const std::string text = ::numberText(value);
    QCOMPARE(std::strtod(text.c_str(), nullptr), value);
    // 1e20, for instance, is below the exponent limit and must therefore carry a point.
    QVERIFY2(text.find('.') != std::string::npos || text.find('e') != std::string::npos, text.c_str());
}

void TestNumberText::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "35" << 35.0;
    QTest::newRow("decimal") << "12.5" << 12.5;
    // One side of the point may be empty, but not both: "." alone is rejected further down.
    QTest::newRow("trailing point") << "2." << 2.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("leading zeros") << "007.50" << 7.5;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("nearest double") << "0.1" << 0.1;
    // This number lies midway between the doubles ending in 992 and 994; the tie goes to the one
    // with the even significand.
    QTest::newRow("halfway rounds to even") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("many digits") << "3.14159265358979323846264338327950288" << 3.141592653589793;
    // 323 zeros put the 5 in the 324th decimal place, which is 5e-324, the smallest double above
    // zero.
    QTest::newRow("subnormal") << "0." + QString(323, u'0') + "5" << 5e-324;
    // Values out of range are still valid text: too large gives infinity, too small gives 0, and
    // neither is reported as a failure.
    QTest::newRow("too large") << "1" + QString(400, u'0') << std::numeric_limits<double>::infinity();
    QTest::newRow("too large with point") << "9" + QString(320, u'9') + ".5"
                                          << std::numeric_limits<double>::infinity();
    QTest::newRow("too small") << "0." + QString(400, u'0') + "1" << 0.0;
}

void TestNumberText::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::optional<double> parsed = ::parseDecimal(text.toStdString());
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, value);
    // No sign is accepted, so no result may carry one. This also catches -0.0, which compares
    // equal to 0.0.
    QVERIFY(!std::signbit(*parsed));
}

void TestNumberText::parseDecimalRejects_data()
{
    QTest::addColumn<QString>("text");
    // The last entry is an Arabic-Indic digit one: only ASCII digits count, even though Unicode
    // calls it a digit.
    for (const char* text : { "", ".", "1.2.3", "1.5.", " 1", "1 ", "1e5", "-1", "+1", "1,5", "NaN",
                              "Infinity", "0x10", "..5", "١" })
        QTest::addRow("%s", text) << QString::fromUtf8(text);
}

void TestNumberText::parseDecimalRejects()
{
    QFETCH(QString, text);
    QVERIFY(!::parseDecimal(text.toStdString()).has_value());
}

void TestNumberText::parseDecimalIgnoresLocale()
{
    // With a null pointer setlocale only reports the current locale. The name is copied because
    // the next call may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // French writes a decimal comma, so a conversion that followed the locale would stop at the
    // point or accept "1,5".
    QCOMPARE(::parseDecimal("1.5"), std::optional<double>(1.5));
    QVERIFY(!::parseDecimal("1,5").has_value());
    QCOMPARE(QString::fromStdString(::numberText(1.5)), QStringLiteral("1.5"));
    std::setlocale(LC_NUMERIC, previous.c_str());
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
