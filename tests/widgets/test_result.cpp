#include "chart/bar_chart_sample7.h"
#include "nouveau/nouvell_simulation.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/modal_overlay.h"
#include "shell/my_app.h"
#include "shell/notice_bar.h"
#include "shell/page_header.h"
#include "fields/form_field.h"
#include "fields/icon_button.h"
#include "nouveau/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

// The result page in the real window, over the real wizard, with the real store and sheet in
// temporary folders and the viewer replaced.
class TestResult : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadAndAxis_data();
    void loadAndAxis();
    void chartFollowsTheAccumulators();
    void drawsOddTotalsSafely_data();
    void drawsOddTotalsSafely();
    void hitTesting();
    void typeDialogRules();
    void sheetWithoutTypeStoresNothing();
    void sheetStoresOneRecordPerPressAndWritesTheSheet();
    void failuresAreShown();
    void backArrowShowsTheWizardAsItWas();

private:
    [[nodiscard]] BarChartSample7& page() const
    {
        return *qobject_cast<BarChartSample7*>(m_app->window().topPage());
    }
    void openResult();
    void setTotals(const std::array<double, 8>& totals) const;
    [[nodiscard]] ModalOverlay* overlay() const { return m_app->window().findChild<ModalOverlay*>(); }
    void chooseType(const QString& type) const;

    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_documents;
    QList<QUrl> m_opened;
    std::unique_ptr<MyApp> m_app;
};

void TestResult::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    PdfApi::setOpener([this](const QUrl& url) {
        m_opened.append(url);
        return true;
    });
}

void TestResult::cleanupTestCase()
{
    PdfApi::setOpener({});
    PdfApi::setDocumentsDirectory({});
}

void TestResult::init()
{
    QFile::remove(ProjetStore::userFileName());
    QVERIFY(ProjetStore::userFileName().startsWith(m_config.path()));
    m_documents = std::make_unique<QTemporaryDir>();
    PdfApi::setDocumentsDirectory([this] { return m_documents->path(); });
    m_opened.clear();
    m_app = std::make_unique<MyApp>();
    m_app->window().notices().setDisplayDuration(std::chrono::milliseconds(1));
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
    openResult();
}

void TestResult::cleanup()
{
    m_app.reset();
}

void TestResult::openResult()
{
    auto* wizard = m_app->window().findChild<NouvellSimulation*>();
    wizard->nameField()->lineEdit()->insert(QStringLiteral("Société Kéba")); // keyClicks types ASCII only
    wizard->projetField()->lineEdit()->insert(QStringLiteral("Villa \"Océan\""));
    QTest::mouseClick(wizard->dateField()->lineEdit(), Qt::LeftButton);
    auto* picker = wizard->findChild<DatePickerDialog*>();
    picker->calendar()->setSelectedDate(QDate(2031, 6, 5));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTest::mouseClick(wizard->suivantButton(), Qt::LeftButton);
    QVERIFY(qobject_cast<BarChartSample7*>(m_app->window().topPage()));
}

void TestResult::setTotals(const std::array<double, 8>& totals) const
{
    auto row = [](double value) { return std::make_shared<Trans6>(Trans6 { .delcN = value, .spP = 1 }); };
    // Category 6 is the simplest to drive; the others take a record whose item value is the total.
    m_app->read<DataProviderQ>().changeTransA(std::make_shared<Trans>(Trans { .oe = totals[0], .h = 1, .l = 1, .k = 1 }));
    m_app->read<Apport2Provider>().setTransA(std::make_shared<Trans2>(Trans2 { .f = totals[1], .s = 1, .rm = 1, .alpha = 1 }));
    m_app->read<Apport3Provider>().setTransA(std::make_shared<Trans3>(Trans3 { .g = totals[2], .s = 1, .rm = 1, .alpha = 1 }));
    m_app->read<Apport4Provider>().setTransA(std::make_shared<Trans4>(Trans4 { .oe = totals[3] / 0.33, .qv = 1 }));
    m_app->read<Apport5Provider>().setTrans(std::make_shared<Trans5>(Trans5 { .we = totals[4] / 0.84, .qv = 1 }));
    m_app->read<Apport6Provider>().setTransA(row(totals[5]));
    m_app->read<Apport7Provider>().setTransA(std::make_shared<Trans7>(Trans7 { .n = totals[6], .cocc = 1, .cs = 1 }));
    m_app->read<Apport8Provider>().setTransA(std::make_shared<Trans8>(Trans8 { .n = totals[7], .cu = 1, .cs = 1 }));
}

void TestResult::chooseType(const QString& type) const
{
    QTest::mouseClick(page().typeButton(), Qt::LeftButton);
    QVERIFY(overlay());
    for (QRadioButton* choice : overlay()->findChildren<QRadioButton*>())
        if (choice->text() == type)
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(10, choice->height() / 2));
    QTest::mouseClick(overlay()->findChild<QPushButton*>(QStringLiteral("validerButton")), Qt::LeftButton);
    QTRY_VERIFY(!overlay());
}

void TestResult::loadAndAxis_data()
{
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QString>("load");
    QTest::addColumn<double>("maxY");

    QTest::newRow("100 and 50.5") << QList<double> { 100, 50.5, 0, 0, 0, 0, 0, 0 } << "150.5" << 150.5;
    QTest::newRow("all zero") << QList<double> { 0, 0, 0, 0, 0, 0, 0, 0 } << "0.0" << 0.0;
    // Added left to right, 1e16 swallows the ones; any other order keeps some of them.
    QTest::newRow("left to right") << QList<double> { 1e16, 1, 1, 0, 0, 0, 0, -1e16 } << "0.0" << 0.0;
}

void TestResult::loadAndAxis()
{
    QFETCH(QList<double>, totals);
    QFETCH(QString, load);
    QFETCH(double, maxY);
    std::array<double, 8> t {};
    std::copy(totals.begin(), totals.end(), t.begin());
    setTotals(t);
    QCOMPARE(page().loadLabel()->text(), QStringLiteral("La charge thermique a vaincre est de : ") + load);
    QCOMPARE(page().chart()->maxY(), maxY);
}

void TestResult::chartFollowsTheAccumulators()
{
    BarChart* chart = page().chart();
    QCOMPARE(chart->groups().size(), 8);
    m_app->read<Apport6Provider>().setTransA(std::make_shared<Trans6>(Trans6 { .delcN = 12, .spP = 25 }));
    QCOMPARE(chart->groups()[5].data.value, 300.0);
    QCOMPARE(chart->groups()[5].data.shadowValue, 13.0);
    QCOMPARE(chart->groups()[4].data.shadowValue, 2.5);
    QCOMPARE(chart->maxY(), 300.0);
    QCOMPARE(chart->accessibleDescription(), QStringLiteral("0.0, 0.0, 0.0, 0.0, 0.0, 300.0, 0.0, 0.0"));
    QVERIFY(chart->isAnimating());
    QTRY_VERIFY(!chart->isAnimating());

    // The single positive total reaches the top of the plot.
    const std::vector<double> labels = chart->labelValues();
    QCOMPARE(labels.front(), 0.0);
    QCOMPARE(labels.back(), 300.0);
    QStringList texts;
    for (double value : labels)
        texts << BarChart::labelText(value);
    QCOMPARE(texts, QStringList({ "0", "100", "200", "300" }));
}

void TestResult::drawsOddTotalsSafely_data()
{
    QTest::addColumn<QList<double>>("totals");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("negative") << QList<double> { -50, 20, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("NaN") << QList<double> { std::nan(""), 20, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("infinite") << QList<double> { inf, 20, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("huge") << QList<double> { 1e300, 1e300, 0, 0, 0, 0, 0, 0 };
}

void TestResult::drawsOddTotalsSafely()
{
    QFETCH(QList<double>, totals);
    std::array<double, 8> t {};
    std::copy(totals.begin(), totals.end(), t.begin());
    setTotals(t);
    QVERIFY(page().chart()->labelValues().size() <= 64);
    QImage frame(page().chart()->size(), QImage::Format_ARGB32);
    page().chart()->render(&frame); // finishes, without dividing by zero or looping
}

void TestResult::hitTesting()
{
    BarChart* chart = page().chart();
    const QRectF fourth = chart->groupRect(3);
    QCOMPARE(chart->hitTest(fourth.center()), 3);
    const QRectF fifth = chart->groupRect(4);
    QCOMPARE(chart->hitTest(QPointF((fourth.right() + fifth.left()) / 2, fourth.center().y())), -1);
    QCOMPARE(chart->hitTest(QPointF(2, 2)), -1);

    setTotals({ 10, 20, 30, 40, 0, 0, 0, 0 });
    QTest::mouseMove(chart, fourth.center().toPoint());
    QCOMPARE(page().touchedGroupIndex(), 3);
    QVERIFY(chart->groups()[3].showsTooltip);
    QVERIFY(!chart->groups()[2].showsTooltip);
    QTRY_COMPARE(chart->markerProgress(3), 1.0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QCOMPARE(page().touchedGroupIndex(), -1);
    QTRY_COMPARE(chart->markerProgress(3), 0.0);
    QVERIFY(!chart->isAnimating());
}

void TestResult::typeDialogRules()
{
    QTest::mouseClick(page().typeButton(), Qt::LeftButton);
    QVERIFY(overlay());
    auto* valider = overlay()->findChild<QPushButton*>(QStringLiteral("validerButton"));
    QVERIFY(!valider->isVisible());
    QStringList offered;
    for (QRadioButton* choice : overlay()->findChildren<QRadioButton*>())
        offered << choice->text();
    QCOMPARE(offered, BarChartSample7::climTypes);

    // Neither a click outside nor Escape closes it.
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(overlay(), Qt::Key_Escape);
    QVERIFY(overlay());

    QRadioButton* cassette = overlay()->findChildren<QRadioButton*>()[1];
    QTest::mouseClick(cassette, Qt::LeftButton, {}, QPoint(10, cassette->height() / 2));
    QCOMPARE(page().clim(), QStringLiteral("climatiseur cassette"));
    QVERIFY(valider->isVisible());
    QTest::mouseClick(overlay()->findChild<QPushButton*>(QStringLiteral("annulerButton")), Qt::LeftButton);
    QTRY_VERIFY(!overlay());
    QCOMPARE(page().clim(), QString());
    QCOMPARE(page().typeLabel()->text(), QStringLiteral("Type de climatisuer :  "));
    QVERIFY(page().sheetButton()->styleSheet().contains(QStringLiteral("#809e9e9e")));

    chooseType(QStringLiteral("climatiseur armoire"));
    QCOMPARE(page().typeLabel()->text(), QStringLiteral("Type de climatisuer : climatiseur armoire "));
    QVERIFY(page().sheetButton()->styleSheet().contains(QStringLiteral("#ff448aff")));
}

void TestResult::sheetWithoutTypeStoresNothing()
{
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QVERIFY(overlay());
    QStringList texts;
    for (QLabel* label : overlay()->findChildren<QLabel*>())
        texts << label->text();
    QCOMPARE(texts, QStringList({ "brisaven_soft", "Veillez choisir un type de climatiseur" }));
    QVERIFY(overlay()->findChildren<QPushButton*>().isEmpty());
    QCOMPARE(ProjetStore().texts().size(), 0);
    QVERIFY(!page().savedRecord());

    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(3, 3)); // a click outside closes it
    QTRY_VERIFY(!overlay());
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTest::keyClick(overlay(), Qt::Key_Escape);
    QTRY_VERIFY(!overlay());
    QVERIFY(m_opened.isEmpty());
}

void TestResult::sheetStoresOneRecordPerPressAndWritesTheSheet()
{
    setTotals({ 270, 30, 0.30000000000000004, 297, 336, 300, 2400, 200 });
    chooseType(QStringLiteral("climatiseur Gainable"));
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    setTotals({ 1, 0, 0, 0, 0, 0, 0, 0 });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(page().pendingPresses(), 0);

    const QList<ProjetRecord> stored = ProjetStore().readAll();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored[0].values, (std::array<double, 8> { 270, 30, 0.30000000000000004, 297, 336, 300, 2400, 200 }));
    QCOMPARE(stored[1].values[0], 1.0);
    QCOMPARE(stored[0].clim, QStringLiteral("climatiseur Gainable"));
    QCOMPARE(stored[0].name, QStringLiteral("Société Kéba"));
    QCOMPARE(stored[0].projet, QStringLiteral("Villa \"Océan\""));
    QCOMPARE(stored[0].date, QStringLiteral("Thursday 05 Jun 2031"));
    QVERIFY(stored[1].id >= stored[0].id);
    QCOMPARE(*page().savedRecord(), stored[1]);

    const QString sheet = m_documents->filePath(QStringLiteral("Brisaven.pdf"));
    QCOMPARE(m_opened, QList<QUrl>({ QUrl::fromLocalFile(sheet), QUrl::fromLocalFile(sheet) }));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { sheet, QStringLiteral("-") });
    QVERIFY(text.waitForFinished());
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(QStringLiteral("Villa \"Océan\"")), qPrintable(content));
    QVERIFY(content.contains(QStringLiteral("1.0")));
}

void TestResult::failuresAreShown()
{
    NoticeBar& notices = m_app->window().notices();
    QSignalSpy shown(&notices, &NoticeBar::noticeShown);
    chooseType(QStringLiteral("climatiseur murale"));

    // A total that is not finite cannot be stored: nothing is written, nothing opened.
    setTotals({ std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 0, 0, 0 });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown[0][0].toString().startsWith(QStringLiteral("Le projet n'a pas pu être enregistré")));
    QCOMPARE(notices.tone(), NoticeBar::Tone::Red);
    QCOMPARE(ProjetStore().texts().size(), 0);

    // A documents folder that cannot be made: the record stays stored, the sheet is not opened.
    setTotals({ 5, 0, 0, 0, 0, 0, 0, 0 });
    QFile blocker(m_documents->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PdfApi::setDocumentsDirectory([&] { return blocker.fileName() + QStringLiteral("/docs"); });
    QTest::mouseClick(page().sheetButton(), Qt::LeftButton);
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown[1][0].toString(), QStringLiteral("La fiche n'a pas pu être générée : le dossier %1 ne peut pas être créé."
                                                    " Le projet est bien enregistré.")
                                         .arg(blocker.fileName() + QStringLiteral("/docs")));
    QCOMPARE(ProjetStore().texts().size(), 1);
    QVERIFY(m_opened.isEmpty());
}

void TestResult::backArrowShowsTheWizardAsItWas()
{
    QPointer<BarChartSample7> result = &page();
    QTest::mouseClick(result->findChild<PageHeader*>()->backButton(), Qt::LeftButton);
    auto* wizard = m_app->window().findChild<NouvellSimulation*>();
    QTRY_VERIFY(!result);
    QCOMPARE(m_app->window().depth(), 1);
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->nameField()->text(), QStringLiteral("Société Kéba"));
    QCOMPARE(wizard->selectedDate(), QDate(2031, 6, 5));
}

QTEST_MAIN(TestResult)
#include "test_result.moc"
