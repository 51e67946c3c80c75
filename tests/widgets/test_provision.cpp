/*
 * Checks how the application's accumulators hand out their providers: a provider comes into being
 * at its first lookup, later lookups give the same object, and it dies with the application. Each
 * test builds its own MyApp, so no provider is left over from another. isCreated asks without
 * creating, which is why a check can come ahead of the first read. A subscription takes a QObject
 * along with the callback, and the life of that object bounds the subscription.
 */
#include "app_sandbox.h"
#include "home/application.h"
#include "shell/main_window.h"
#include "my_app.h"

#include <QPointer>
#include <QTest>

class TestProvision : public QObject {
    Q_OBJECT

private slots:
    void createdAtFirstLookupOnly();
    void sameObjectForEveryLookup();
    void subscriberIsCalledOnEveryNotification();
    void subscriptionEndsWithTheSubscriber();
    void providersGoWithTheRoot();
    void visitingEveryPageCreatesNone();

private:
    // The start reads the saved projects ahead: from a temporary store, not the user's.
    AppSandbox m_sandbox;
};

void TestProvision::createdAtFirstLookupOnly()
{
    MyApp app;
    QVERIFY(!app.accumulators().isCreated<DataProviderQ>());
    QVERIFY(!app.accumulators().isCreated<Apport8Provider>());
    (void)app.accumulators().read<Apport5Provider>();
    QVERIFY(app.accumulators().isCreated<Apport5Provider>());
    QVERIFY(!app.accumulators().isCreated<Apport4Provider>());
    QVERIFY(!app.accumulators().isCreated<Apport6Provider>());
}

void TestProvision::sameObjectForEveryLookup()
{
    MyApp app;
    DataProviderQ& first = app.accumulators().read<DataProviderQ>();
    QObject subscriber;
    DataProviderQ& second = app.accumulators().watch<DataProviderQ>(&subscriber, [] {});
    QCOMPARE(&first, &second);

    // What one page hands over is what another page reads.
    first.changeTransA(std::make_shared<Trans>(Trans { .oe = 35, .oi = 26, .h = 3, .l = 5, .k = 2 }));
    // (35 - 26) × 3 × 5 × 2 = 270, so the record set through the first reference is the one this
    // later read sums.
    QCOMPARE(app.accumulators().read<DataProviderQ>().somme(), 270.0);
}

void TestProvision::subscriberIsCalledOnEveryNotification()
{
    MyApp app;
    QObject page;
    int rebuilds = 0;
    app.accumulators().watch<Apport7Provider>(&page, [&] { ++rebuilds; });
    app.accumulators().read<Apport7Provider>().setTransA(std::make_shared<Trans7>());
    // One setTransA accounts for both calls: watch makes none itself, as the zero in the next test
    // shows.
    QCOMPARE(rebuilds, 2);
    app.accumulators().read<Apport7Provider>().getSommeTrans7();
    QCOMPARE(rebuilds, 3);
}

void TestProvision::subscriptionEndsWithTheSubscriber()
{
    MyApp app;
    int rebuilds = 0;
    {
        QObject page;
        app.accumulators().watch<Apport2Provider>(&page, [&] { ++rebuilds; });
    }
    app.accumulators().read<Apport2Provider>().getSommeTrans2();
    QCOMPARE(rebuilds, 0);
}

void TestProvision::providersGoWithTheRoot()
{
    QPointer<Apport3Provider> provider;
    {
        MyApp app;
        provider = &app.accumulators().read<Apport3Provider>();
        // Without this check, a pointer that had not been set would also pass the last one.
        QVERIFY(provider);
    }
    QVERIFY(!provider);
}

void TestProvision::visitingEveryPageCreatesNone()
{
    MyApp app;
    auto* shell = app.createHome();
    app.window().setRootPage(shell);
    shell->select(3);
    shell->select(2);
    shell->select(1);
    shell->select(0);
    QVERIFY(!app.accumulators().isCreated<DataProviderQ>());
    QVERIFY(!app.accumulators().isCreated<Apport8Provider>());
}

QTEST_MAIN(TestProvision)
#include "test_provision.moc"
