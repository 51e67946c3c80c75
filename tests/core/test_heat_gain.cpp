/*
 * Checks the gain formula of each record type and the providers that add the records up. A record
 * turns its fields into one number through itemValue(). A provider keeps shared pointers to
 * records in its slots, and a setter stores a pointer, works out the whole total again and sends
 * changed, after which somme() gives the result. Many inputs are picked so that rounding, overflow
 * or the sign of zero gives a different total when the order of the steps changes. Every test
 * builds its own providers, so none relies on what another left behind.
 */
#include "providers/apport2_provider.h"
#include "providers/apport3_provider.h"
#include "providers/apport4_provider.h"
#include "providers/apport5_provider.h"
#include "providers/apport6_provider.h"
#include "providers/apport7_provider.h"
#include "providers/apport8_provider.h"
#include "providers/data_provider_q.h"

#include <QTest>

#include <cmath>
#include <limits>

// Qt Test finds the tests through these private slots, and pairs a slot ending in _data with the
// slot of the same name without it. A new test must be declared here to run.
class TestHeatGain : public QObject {
    Q_OBJECT

private slots:
    void itemValues_data();
    void itemValues();
    void orderOfOperations_data();
    void orderOfOperations();
    void newAccumulatorsAreZero();
    void dataProviderQSumsEightRowsInOrder();
    void solarProvidersAddDBeforeC();
    void setterRebuildsInsteadOfAccumulating();
    void notifications();
    void recordsAreSharedWithTheCaller();
    void oldRowsStillCountInANewProject();
    void nonFiniteValuesAreSummed();
    void singleSlotProviders();
};

// The values are worked out while the table is being built, so a row holds a finished double and
// itemValues() only compares it.
void TestHeatGain::itemValues_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    // Records with no field set must give 0, because providers start out filled with such records
    // and their totals have to start at zero.
    QTest::newRow("new Trans") << Trans {}.itemValue() << 0.0;
    QTest::newRow("new Trans2") << Trans2 {}.itemValue() << 0.0;
    QTest::newRow("new Trans3") << Trans3 {}.itemValue() << 0.0;
    QTest::newRow("new Trans4") << Trans4 {}.itemValue() << 0.0;
    QTest::newRow("new Trans5") << Trans5 {}.itemValue() << 0.0;
    QTest::newRow("new Trans6") << Trans6 {}.itemValue() << 0.0;
    QTest::newRow("new Trans7") << Trans7 {}.itemValue() << 0.0;
    QTest::newRow("new Trans8") << Trans8 {}.itemValue() << 0.0;
    // (35 - 26) * 3 * 5 * 2 = 270. The next row swaps the two temperatures and expects -270, so a
    // negative gain is kept and not clamped to zero.
    QTest::newRow("wall") << Trans { .oe = 35, .oi = 26, .h = 3, .l = 5, .k = 2 }.itemValue() << 270.0;
    QTest::newRow("wall, swapped") << Trans { .oe = 26, .oi = 35, .h = 3, .l = 5, .k = 2 }.itemValue() << -270.0;
    QTest::newRow("solar wall, unrounded") << Trans2 { .f = 0.1, .s = 3, .rm = 1, .alpha = 1 }.itemValue()
                                           << 0.30000000000000004;
    // Overflow shows the order: multiplying by 10 before 0.1 would reach infinity.
    QTest::newRow("solar wall order") << Trans2 { .f = 1e308, .s = 10, .rm = 0.1, .alpha = 1 }.itemValue()
                                      << 1e308 * 0.1 * 10;
    // Here s has to be taken before rm: 1e308 * 0.1 stays finite, while 1e308 * 10 is already
    // infinity. Trans2 above takes rm before s, so the two formulas cannot share one order of
    // factors.
    QTest::newRow("solar glazing order") << Trans3 { .g = 1e308, .s = 0.1, .rm = 10, .alpha = 1 }.itemValue()
                                         << 1e308 * 0.1 * 10;
    // (35 - 26) * 100 = 900, and 297 / 900 leaves a factor of 0.33 that is part of the formula,
    // not a field. The latent row works the same way with 0.84: (12 - 8) * 100 * 0.84 = 336.
    QTest::newRow("sensible air") << Trans4 { .oe = 35, .oi = 26, .qv = 100 }.itemValue() << 297.0;
    QTest::newRow("latent air") << Trans5 { .we = 12, .wi = 8, .qv = 100 }.itemValue() << 336.0;
    QTest::newRow("lighting") << Trans6 { .delcN = 0.1, .spP = 0.2 }.itemValue() << 0.020000000000000004;
    // 10 * 2 * (65 + 55) = 2400: the two gains cs and cl are both counted for each occupant. With
    // n = 0 the product is 0, whatever the other fields hold.
    QTest::newRow("occupants") << Trans7 { .n = 10, .cocc = 2, .cs = 65, .cl = 55 }.itemValue() << 2400.0;
    QTest::newRow("no occupant") << Trans7 { .n = 0, .cocc = 2, .cs = 65, .cl = 55 }.itemValue() << 0.0;
    // 2 * 0.5 * (100 + 20) = 120.
    QTest::newRow("machines") << Trans8 { .n = 2, .cu = 0.5, .cs = 100, .cl = 20 }.itemValue() << 120.0;
    // An infinite field passes through to the result; it is neither rejected nor replaced.
    QTest::newRow("infinite field") << Trans6 { .delcN = inf, .spP = 2 }.itemValue() << inf;
}

void TestHeatGain::itemValues()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(value, expected);
}

// Each row changes its result when the formula is regrouped or its factors are taken in
// another order, or when the accumulator adds its slots in another order.
void TestHeatGain::orderOfOperations_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("Trans") << Trans { .oe = 1.7, .oi = 0, .h = 1.3, .l = 0.01, .k = 2.3 }.itemValue()
                           << 0.05083000000000001;
    QTest::newRow("Trans2") << Trans2 { .f = 0.3, .s = 7, .rm = 3, .alpha = 0.2 }.itemValue() << 1.2599999999999998;
    QTest::newRow("Trans3") << Trans3 { .g = 0.9, .s = 7, .rm = 17.3, .alpha = 0.01 }.itemValue()
                            << 1.0898999999999999;
    QTest::newRow("Trans4") << Trans4 { .oe = 0.01, .oi = 0.9, .qv = 0.01 }.itemValue() << -0.002937;
    QTest::newRow("Trans5") << Trans5 { .we = 0.2, .wi = 1.3, .qv = 7 }.itemValue() << -6.468000000000001;
    QTest::newRow("Trans7") << Trans7 { .n = 2.3, .cocc = 1.1, .cs = 13, .cl = 0.6 }.itemValue()
                            << 34.407999999999994;
    QTest::newRow("Trans8") << Trans8 { .n = 2.3, .cu = 0.01, .cs = 0.9, .cl = 0.001 }.itemValue()
                            << 0.020723000000000002;

    // Added A to H, the ones vanish into 2^53 one by one; in any order that brings two ones or
    // the negative row first, some of them count.
    constexpr double big = 9007199254740992.0;
    DataProviderQ walls;
    // With oi left at zero and the other factors at 1, the value of the record is exactly the
    // number passed in, so the sum can be steered slot by slot.
    auto wall = [](double value) { return std::make_shared<Trans>(Trans { .oe = value, .h = 1, .l = 1, .k = 1 }); };
    walls.changeTransA(wall(big));
    // Fills the six slots between the big row in A and its negative in H. Doubles above 2^53 are 2
    // apart, so each single 1 is a tie that rounds back to 2^53, while two ones added together
    // first would survive as 2^53 + 2.
    for (void (DataProviderQ::*setter)(DataProviderQ::RecordPtr) :
         { &DataProviderQ::changeTransB, &DataProviderQ::changeTransC, &DataProviderQ::changeTransD,
           &DataProviderQ::changeTransE, &DataProviderQ::changeTransF, &DataProviderQ::changeTransG })
        (walls.*setter)(wall(1));
    walls.changeTransH(wall(-big));
    QTest::newRow("DataProviderQ, A to H") << walls.somme() << 0.0;

    // Two rows of -0.0 add up to +0.0 only when the sum starts from +0.
    Apport8Provider machines;
    // -1 * 1 * (0 + 0) is -0.0, not +0.0.
    auto negativeZero = [] { return std::make_shared<Trans8>(Trans8 { .n = -1, .cu = 1, .cs = 0, .cl = 0 }); };
    machines.setTransA(negativeZero());
    machines.setTransB(negativeZero());
    // A plain comparison treats -0.0 and +0.0 as equal, so the sign bit is turned into -1 or 1 and
    // that number is compared.
    QTest::newRow("Apport8Provider, from +0") << (std::signbit(machines.somme()) ? -1.0 : 1.0) << 1.0;
}

void TestHeatGain::orderOfOperations()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(value, expected);
}

// An explicit recompute of untouched slots must also leave the total at 0. The slots hold real
// records from the start, and A and B hold different ones, so changing one in place does not
// change the other.
void TestHeatGain::newAccumulatorsAreZero()
{
    DataProviderQ q;
    QCOMPARE(q.somme(), 0.0);
    q.getSommeDesCacules();
    QCOMPARE(q.somme(), 0.0);
    QVERIFY(q.transA() && q.transH());
    QVERIFY(q.transA() != q.transB());

    Apport8Provider machines;
    machines.getSommeTrans8();
    QCOMPARE(machines.somme(), 0.0);
}

void TestHeatGain::dataProviderQSumsEightRowsInOrder()
{
    DataProviderQ q;
    // 1e16 + 1 is lost unless the rows are added A to H in order.
    q.changeTransA(std::make_shared<Trans>(Trans { .oe = 1e16, .h = 1, .l = 1, .k = 1 }));
    // Near 1e16 doubles are 2 apart, so 1e16 + 1 falls back to 1e16 and the expected total is 0.
    // Adding B and C to each other first would give 2.
    q.changeTransB(std::make_shared<Trans>(Trans { .oe = 1, .h = 1, .l = 1, .k = 1 }));
    q.changeTransC(std::make_shared<Trans>(Trans { .oe = 1, .h = 1, .l = 1, .k = 1 }));
    q.changeTransH(std::make_shared<Trans>(Trans { .oi = 1e16, .h = 1, .l = 1, .k = 1 }));
    QCOMPARE(q.somme(), ((1e16 + 1) + 1) - 1e16);
}

void TestHeatGain::solarProvidersAddDBeforeC()
{
    // Each record is worth exactly the number passed in. In the order A, B, D, C both ones are
    // lost against 1e16 before C cancels it, which leaves 0.
    auto wall = [](double value) { return std::make_shared<Trans2>(Trans2 { .f = value, .s = 1, .rm = 1, .alpha = 1 }); };
    Apport2Provider walls;
    walls.setTransA(wall(1e16));
    walls.setTransB(wall(1));
    walls.setTransC(wall(-1e16));
    walls.setTransD(wall(1));
    QCOMPARE(walls.somme(), 0.0); // adding C before D would give 1

    auto glazing = [](double value) { return std::make_shared<Trans3>(Trans3 { .g = value, .s = 1, .rm = 1, .alpha = 1 }); };
    Apport3Provider glazings;
    glazings.setTransA(glazing(1e16));
    glazings.setTransB(glazing(1));
    glazings.setTransC(glazing(-1e16));
    glazings.setTransD(glazing(1));
    QCOMPARE(glazings.somme(), 0.0);
}

// Setting the same record twice must give 2400, not 4800: a setter replaces the slot and sums
// again from zero, it does not add to the old total.
void TestHeatGain::setterRebuildsInsteadOfAccumulating()
{
    Apport7Provider occupants;
    const auto record = std::make_shared<Trans7>(Trans7 { .n = 10, .cocc = 2, .cs = 65, .cl = 55 });
    occupants.setTransA(record);
    occupants.setTransA(record);
    QCOMPARE(occupants.somme(), 2400.0);
}

void TestHeatGain::notifications()
{
    Apport4Provider air;
    QList<double> seen;
    // The slot reads the total at the moment of the signal, so a signal sent before the sum was
    // updated would show up as an old value in the list.
    connect(&air, &Accumulator::changed, this, [&] { seen.append(air.somme()); });

    const auto record = std::make_shared<Trans4>(Trans4 { .oe = 35, .oi = 26, .qv = 100 });
    air.setTransA(record);
    QCOMPARE(seen, QList<double>({ 297.0, 297.0 })); // both after the new total is in place
    // Setting the same record again still sends two signals; nothing is skipped for an unchanged
    // pointer. A direct recompute sends one, which brings the count to 5.
    air.setTransA(record);
    QCOMPARE(seen.size(), 4);
    air.getSommeTrans4();
    QCOMPARE(seen.size(), 5);
}

void TestHeatGain::recordsAreSharedWithTheCaller()
{
    Apport8Provider machines;
    const auto r = std::make_shared<Trans8>(Trans8 { .n = 1, .cu = 1, .cs = 1, .cl = 0 });
    machines.setTransA(r);
    // The very same pointer comes back, not a copy of the record.
    QCOMPARE(machines.transA(), r);
    r->n = 5; // changed in place, seen at the next recompute
    // Filling slot B makes the provider read slot A again, which now gives 5 * 1 * (1 + 0) = 5. B
    // adds 1 * 2 * (3 + 0) = 6, so the total is 11.
    machines.setTransB(std::make_shared<Trans8>(Trans8 { .n = 1, .cu = 2, .cs = 3, .cl = 0 }));
    QCOMPARE(machines.somme(), 5.0 + 6.0);
}

void TestHeatGain::oldRowsStillCountInANewProject()
{
    DataProviderQ q;
    auto row = [] { return std::make_shared<Trans>(Trans { .oe = 35, .oi = 26, .h = 3, .l = 5, .k = 2 }); };
    q.changeTransA(row());
    q.changeTransB(row());
    // A new project edits only its door row; the first project's walls still count.
    q.changeTransH(std::make_shared<Trans>(Trans { .oe = 1, .h = 1, .l = 1, .k = 1 }));
    // Changing H leaves A and B in place: 270 + 270 + 1 = 541.
    QCOMPARE(q.somme(), 270.0 + 270.0 + 1.0);
}

void TestHeatGain::nonFiniteValuesAreSummed()
{
    Apport6Provider lighting;
    // Infinity times 0 is NaN, and NaN stays NaN through the rest of the sum. It equals nothing,
    // itself included, hence the check with isnan.
    lighting.setTransA(std::make_shared<Trans6>(Trans6 { .delcN = std::numeric_limits<double>::infinity(), .spP = 0 }));
    QVERIFY(std::isnan(lighting.somme()));
}

// A provider with one slot follows the same rule: recomputing gives 336 again, not 672.
void TestHeatGain::singleSlotProviders()
{
    Apport5Provider latent;
    latent.setTrans(std::make_shared<Trans5>(Trans5 { .we = 12, .wi = 8, .qv = 100 }));
    QCOMPARE(latent.somme(), 336.0);
    latent.getSommeTrans5();
    QCOMPARE(latent.somme(), 336.0);
}

// Runs the tests on a QCoreApplication, with no display needed. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHeatGain)
#include "test_heat_gain.moc"
