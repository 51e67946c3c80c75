// The dialog drawn inside the window, over a window of its own with a page of three controls:
// what a screen reader is told of it, and where the keyboard focus goes while it is open and
// once it closes.
#include "shell/modal_overlay.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TestModalOverlay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void isAModalDialogToScreenReaders();
    void tabGoesRoundTheCard();
    void shiftTabGoesRoundTheCardBackwards();
    void focusStaysOnTheCard();
    void focusGoesBackWhereItWas_data();
    void focusGoesBackWhereItWas();

private:
    // A dialog with a caption, a line edit and two buttons, opened with the focus in the edit.
    ModalOverlay* openDialog(ModalOverlay::Dismiss dismiss = ModalOverlay::Dismiss::ByButtonsOnly);
    [[nodiscard]] QWidget* child(const char* name) const
    {
        return m_window->findChild<QWidget*>(QLatin1StringView(name));
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<QWidget> m_window;
    QList<QWidget*> m_page; // the page's three controls, in tab order
};

void TestModalOverlay::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(640, 480);
    auto* page = new QWidget(m_window.get());
    auto* layout = new QVBoxLayout(page);
    m_page = { new QPushButton(QStringLiteral("Premier"), page), new QLineEdit(page),
               new QPushButton(QStringLiteral("Dernier"), page) };
    for (QWidget* control : std::as_const(m_page))
        layout->addWidget(control);
    auto* windowLayout = new QVBoxLayout(m_window.get());
    windowLayout->addWidget(page);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestModalOverlay::cleanup()
{
    m_window.reset();
    m_page.clear();
}

ModalOverlay* TestModalOverlay::openDialog(ModalOverlay::Dismiss dismiss)
{
    auto* overlay = new ModalOverlay(m_window.get(), dismiss);
    overlay->setAccessibleName(QStringLiteral("Nommer le projet"));
    QWidget* card = overlay->card();
    auto* layout = new QVBoxLayout(card);
    layout->addWidget(new QLabel(QStringLiteral("Nommer le projet"), card));
    auto* name = new QLineEdit(card);
    name->setObjectName(QStringLiteral("name"));
    layout->addWidget(name);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), card);
    annuler->setObjectName(QStringLiteral("annuler"));
    layout->addWidget(annuler);
    auto* valider = new QPushButton(QStringLiteral("Valider"), card);
    valider->setObjectName(QStringLiteral("valider"));
    layout->addWidget(valider);
    connect(annuler, &QPushButton::clicked, overlay, &ModalOverlay::reject);
    connect(valider, &QPushButton::clicked, overlay, &ModalOverlay::accept);
    overlay->open(name);
    return overlay;
}

// Announced as a QDialog is, by its name and as modal, with the card's controls inside it.
void TestModalOverlay::isAModalDialogToScreenReaders()
{
    ModalOverlay* overlay = openDialog();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(overlay);
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Nommer le projet"));
    QVERIFY(dialog->state().modal);

    QAccessibleInterface* ancestor = QAccessible::queryAccessibleInterface(child("valider"));
    while (ancestor && ancestor->object() != overlay)
        ancestor = ancestor->parent();
    QCOMPARE(ancestor, dialog);
}

void TestModalOverlay::tabGoesRoundTheCard()
{
    m_page.at(1)->setFocus(Qt::TabFocusReason);
    openDialog();
    QCOMPARE(QApplication::focusWidget(), child("name"));
    QList<QWidget*> walked;
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        walked << QApplication::focusWidget();
    }
    QCOMPARE(walked, QList<QWidget*>({ child("annuler"), child("valider"), child("name"), child("annuler"),
                                       child("valider"), child("name") }));
}

void TestModalOverlay::shiftTabGoesRoundTheCardBackwards()
{
    m_page.at(1)->setFocus(Qt::TabFocusReason);
    openDialog();
    QList<QWidget*> walked;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        walked << QApplication::focusWidget();
    }
    press(Qt::Key_Backtab);
    walked << QApplication::focusWidget();
    QCOMPARE(walked, QList<QWidget*>({ child("valider"), child("annuler"), child("name"), child("valider"),
                                       child("annuler") }));
}

// Neither a click on the scrim nor a widget beside the card that is handed the focus takes it
// away from the card for good.
void TestModalOverlay::focusStaysOnTheCard()
{
    ModalOverlay* overlay = openDialog();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child("annuler"));

    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(overlay->isVisible());
    QCOMPARE(QApplication::focusWidget(), child("annuler"));

    // Shown after the dialog opened, so not one of the widgets it keeps out.
    auto* late = new QLineEdit(m_window.get());
    late->show();
    late->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), child("annuler"));

    // The page beneath takes nothing, not even from code.
    m_page.at(2)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), child("annuler"));
}

void TestModalOverlay::focusGoesBackWhereItWas_data()
{
    QTest::addColumn<bool>("dismissible");
    QTest::addColumn<QString>("how");
    QTest::newRow("accepted by its button") << false << "valider";
    QTest::newRow("rejected by its button") << false << "annuler";
    QTest::newRow("rejected by Escape") << true << "escape";
    QTest::newRow("rejected by a click outside") << true << "outside";
}

void TestModalOverlay::focusGoesBackWhereItWas()
{
    QFETCH(bool, dismissible);
    QFETCH(QString, how);
    // The middle control: where the focus would go by itself as the card hides is another one.
    QWidget* const opener = m_page.at(1);
    opener->setFocus(Qt::TabFocusReason);
    const QPointer<ModalOverlay> overlay = openDialog(
        dismissible ? ModalOverlay::Dismiss::ByClickOutside : ModalOverlay::Dismiss::ByButtonsOnly);
    QSignalSpy finished(overlay.data(), &ModalOverlay::finished);
    for (QWidget* control : std::as_const(m_page))
        QVERIFY(!control->isEnabled());
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);

    if (how == QLatin1StringView("escape"))
        press(Qt::Key_Escape);
    else if (how == QLatin1StringView("outside"))
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::mouseClick(child(qPrintable(how)), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QTRY_VERIFY(!overlay);
    for (QWidget* control : std::as_const(m_page))
        QVERIFY(control->isEnabled());
    QCOMPARE(QApplication::focusWidget(), opener);

    // And the page's own tab order is whole again.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_page.at(2));
}

QTEST_MAIN(TestModalOverlay)
#include "test_modal_overlay.moc"
