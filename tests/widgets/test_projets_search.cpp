/*
 * Types and pastes queries into the search field of the projects page in the running application,
 * then reads the titles left in the grid. Each test starts the application over a renewed sandbox,
 * stores its records and only then opens the page, because the page lists what it finds in the
 * store. The data-driven tests cover which cards a query keeps and how ProjetSearchModel::fold()
 * brings text to a common form. The others follow the field itself: opening, closing, focus, the
 * message for no match, a store that cannot be read, a small window, and the way back from an
 * opened project.
 */
#include "app_sandbox.h"
#include "buttons/icon_button.h"
#include "home/application.h"
#include "open_projects_page.h"
#include "projects/projet_store.h"
#include "projets/chart_historique.h"
#include "projets/projet_grid.h"
#include "projets/projet_list_model.h"
#include "projets/projet_search_model.h"
#include "projets/projets_siulation.h"
#include "shell/main_window.h"
#include "my_app.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The search of the projects page, typed into the real page over a real store file in a
// temporary configuration folder.
class TestProjetsSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void iconOpensTheFieldWithTheFocus();
    void keepsTheMatchingCardsInOrder_data();
    void keepsTheMatchingCardsInOrder();
    void foldsAsTheUserSees_data();
    void foldsAsTheUserSees();
    void pastedQueriesMatchWhatTheUserSees_data();
    void pastedQueriesMatchWhatTheUserSees();
    void noMatchIsSaidUnderTheDivider();
    void unreadableStoreIsNotSaidToHaveNoMatch();
    void openFieldKeepsAwayFromTheTitleOnASmallWindow();
    void escapeOrAnEmptyFieldShowsEveryCard();
    void goingBackKeepsTheFilterAndThePlace();

private:
    // Holds UTF-8 literals that are decoded with fromUtf8() when the record is made, so the
    // accents reach the store as they are written here.
    struct Stored {
        const char* projet;
        const char* name;
        const char* clim;
        QDate date;
    };
    // Oldest first. The accents are those of a user's typing; one is stored already decomposed.
    static void storeFew()
    {
        // The order matters: everyTitle() and the expected lists repeat it, so a row added or
        // moved here has to be changed there too.
        const Stored few[] = {
            { "Salle de réunion", "Mairie", "climatiseur murale", QDate(2023, 1, 5) },
            { "Projet 3 – Bureau", "Élodie Durand", "climatiseur cassette", QDate(2023, 6, 5) },
            { "Atelier", "Société Re\u0301union", "climatiseur console", QDate(2024, 2, 12) },
            { "Cuisine", "HÔTEL DU PORT", "climatiseur murale", QDate(2024, 6, 5) },
        };
        // QVERIFY leaves only this helper when it fails, so the test calling it is marked as
        // failed but runs on.
        for (const Stored& s : few)
            QVERIFY(!ProjetStore().append(ProjetRecord::make({ 1, 2, 3, 4, 5, 6, 7, 8 }, QString::fromUtf8(s.clim),
                                                             QString::fromUtf8(s.name),
                                                             QString::fromUtf8(s.projet), s.date)));
    }
    [[nodiscard]] ProjetsSiulation* openList() const { return openProjectsPage(*m_app); }
    // The titles of the cards shown, in the grid's order.
    [[nodiscard]] static QStringList shown(const ProjetsSiulation* list)
    {
        // Reads the model behind the grid, so cards that the search has filtered out do not
        // appear.
        QStringList titles;
        const QAbstractItemModel* model = list->grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            titles.append(model->index(row, 0).data(ProjetListModel::ProjetRole).toString());
        return titles;
    }
    static const QStringList& everyTitle()
    {
        // The titles of storeFew() in the same order, which is what an empty query must bring
        // back.
        static const QStringList all { QStringLiteral("Salle de réunion"), QStringLiteral("Projet 3 – Bureau"),
                                       QStringLiteral("Atelier"), QStringLiteral("Cuisine") };
        return all;
    }

    // Declared before m_app, so that it is destroyed after the application that works in it.
    AppSandbox m_sandbox;
    std::unique_ptr<MyApp> m_app;
};

void TestProjetsSearch::init()
{
    // Comes before startApp(), so that the application starts on the new folder and not on what
    // the last test left.
    QVERIFY(m_sandbox.renew());
    m_app = startApp();
    QVERIFY(QTest::qWaitForWindowExposed(&m_app->window()));
}

void TestProjetsSearch::cleanup()
{
    // Ends the application here, so that none is running when the next init() renews the sandbox.
    m_app.reset();
}

void TestProjetsSearch::iconOpensTheFieldWithTheFocus()
{
    storeFew();
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QLineEdit* field = list->searchField();
    QCOMPARE(list->searchButton()->accessibleName(), QStringLiteral("Rechercher"));
    QVERIFY(!field->isVisible());

    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QVERIFY(field->isVisible());
    // Focus may arrive after the click has returned, so it is awaited, while the field's
    // visibility is checked at once.
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(field->placeholderText(), QStringLiteral("Rechercher un projet"));
    QCOMPARE(field->accessibleName(), QStringLiteral("Rechercher un projet"));
    // The grid's top left corner is mapped into the field's parent, so that both heights are
    // measured from the same origin.
    QVERIFY(field->y() < list->grid()->mapTo(field->parentWidget(), QPoint()).y()); // in the title row

    // Ctrl+F from the grid does the same, and keeps what was typed.
    QTest::keyClicks(field, QStringLiteral("atelier"));
    list->grid()->setFocus();
    QTRY_VERIFY(list->grid()->hasFocus());
    QTest::keyClick(list->grid(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(field->isVisible());
    QCOMPARE(field->text(), QStringLiteral("atelier"));
    // Moving the focus to the grid and back must leave the filter in force as well as the text.
    QCOMPARE(shown(list), QStringList { QStringLiteral("Atelier") });

    // Ctrl+F opens a closed field too.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    // Sent to the button this time, since the field that had the focus is now hidden.
    QTest::keyClick(list->searchButton(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field->isVisible());
    QTRY_VERIFY(field->hasFocus());
}

void TestProjetsSearch::keepsTheMatchingCardsInOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("titles");
    const QString salle = QStringLiteral("Salle de réunion");
    const QString projet3 = QStringLiteral("Projet 3 – Bureau");
    const QString atelier = QStringLiteral("Atelier");
    const QString cuisine = QStringLiteral("Cuisine");

    // "Salle de réunion" matches by its title and "Atelier" by its client, whose accent is stored
    // as a separate combining character.
    QTest::newRow("accents dropped") << "reunion" << QStringList { salle, atelier };
    // Blanks around the query are ignored; with them kept, no field would match.
    QTest::newRow("accents typed, blanks around") << "  RÉUNION  " << QStringList { salle, atelier };
    QTest::newRow("case") << "PROJET 3" << QStringList { projet3 };
    QTest::newRow("client") << "elodie" << QStringList { projet3 };
    QTest::newRow("client in capitals") << "hotel du" << QStringList { cuisine };
    QTest::newRow("type") << "murale" << QStringList { salle, cuisine };
    QTest::newRow("type of all") << "Climatiseur" << everyTitle();
    // Dates are searched as the text made from them, month name and year included. The other
    // project of June is of 2024, so it stays out.
    QTest::newRow("date") << "jun 2023" << QStringList { projet3 };
    // 5 June 2024 was a Wednesday, and none of the other three dates was.
    QTest::newRow("weekday") << "wednesday" << QStringList { cuisine };
    QTest::newRow("inner blank kept") << "de r" << QStringList { salle };
    // Both words belong to the same project, one ending its title and the other starting its
    // client's name, but a match has to lie within one field.
    QTest::newRow("not across fields") << "bureau elodie" << QStringList {};
    // Once trimmed, the query is empty, and an empty query filters nothing.
    QTest::newRow("blanks only") << "   " << everyTitle();
}

void TestProjetsSearch::keepsTheMatchingCardsInOrder()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, titles);
    storeFew();
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(list->searchField(), typed);
    // Compared straight after the last key: the filter follows the typing without a delay or an
    // Enter.
    QCOMPARE(shown(list), titles);
    QCOMPARE(list->grid()->count(), titles.size());
    // The grid has to shrink or grow to the height its remaining cards need at this width; the
    // layout does that later, hence the wait.
    QTRY_COMPARE(list->grid()->height(), list->grid()->heightForWidth(list->grid()->width()));
    QCOMPARE(list->projets().size(), 4); // the page's records are untouched
}

void TestProjetsSearch::foldsAsTheUserSees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("case and accents") << "Réunion ÉTÉ" << "reunion ete";
    // The accent is a combining character after a plain e here, and must fold to the same text as
    // the single character é.
    QTest::newRow("accents typed apart") << "Re\u0301union" << "reunion";
    // One character becomes two, so folded text can be longer than its source and positions in one
    // do not carry over to the other.
    QTest::newRow("œ æ") << "Œuvre, Æsa, cœur, ægide" << "oeuvre, aesa, coeur, aegide";
    QTest::newRow("ĳ") << "Ĳsbrand ĳs" << "ijsbrand ijs";
    QTest::newRow("ß ẞ") << "Straße STRAẞE" << "strasse strasse";
    QTest::newRow("ﬁ ﬂ ﬀ ﬃ ﬆ") << "ﬁlature ﬂeur eﬀet oﬃce ﬆ" << "filature fleur effet office st";
    // These characters are split and stripped at once: ǅ stands for a D and a ž, and the caron
    // goes too, which leaves "dz".
    QTest::newRow("ǆ ǈ") << "ǅemal Ǉubljana" << "dzemal ljubljana";
    QTest::newRow("full-width letters") << "ＡＢＣ１２" << "abc12";
    QTest::newRow("tab and line breaks") << "Salle\tde\nréunion\r\n2\u2028b" << "salle de reunion 2 b";
    QTest::newRow("runs of blanks") << "Salle  de \u00A0 \t réunion" << "salle de reunion";
    QTest::newRow("blanks at either end") << "\n  Atelier \t" << "atelier";
    // The soft hyphen, the zero-width space and the zero-width joiner vanish without leaving a
    // blank, so the word around them stays whole; the real space is kept.
    QTest::newRow("what is never seen") << "Ré\u00ADunion\u200B annu\u200Delle" << "reunion annuelle";
    // Unicode gives these hooked letters no decomposition into a base letter and an accent, so
    // stripping accents does not reach them and they need a mapping of their own.
    QTest::newRow("ɓ ɗ ƙ ƴ") << "Ɓaldé ɓaba Ɗiallo ɗan Ƙano ƙasa Ƴaaya ƴiiri" << "balde baba diallo dan kano kasa yaaya yiiri";
    QTest::newRow("ŋ ɲ ɛ ɔ") << "Ŋoné ŋaari Ɲama ɲina Ɛsi ɛ Ɔkɔ ɔ" << "none naari nama nina esi e oko o";
    QTest::newRow("ɖ đ ƒ") << "Ɖosu ɖe Đorđe đ Ƒon ƒa" << "dosu de dorde d fon fa";
    QTest::newRow("ø ł ħ ı") << "Søren ØRSTED Łódź łan Ħamrun ħ Iı ıs" << "soren orsted lodz lan hamrun h ii is";
    // Other scripts are lowercased and lose their accents but are not turned into Latin letters.
    QTest::newRow("Greek and Cyrillic") << "Ωμέγα Пётр" << "ωμεγα петр";
}

void TestProjetsSearch::foldsAsTheUserSees()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(ProjetSearchModel::fold(text), folded);
}

void TestProjetsSearch::pastedQueriesMatchWhatTheUserSees_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("titles");
    // These four titles must stay character for character those of the records stored in the test
    // function, since the grid gives titles back unfolded.
    const QString oeuvre = QStringLiteral("Œuvre d'art");
    const QString salle = QStringLiteral("Salle\tde  réunion");
    const QString bureau = QStringLiteral("Bureau\nétage 2");
    const QString annuelle = QStringLiteral("Ré\u00ADunion\u00A0annuelle");

    QTest::newRow("oeuvre") << "oeuvre" << QStringList { oeuvre };
    QTest::newRow("ŒUVRE") << "ŒUVRE" << QStringList { oeuvre };
    // Found in the client's name, where the stored character is the single Ĳ; the query is two
    // separate letters.
    QTest::newRow("ij") << "ij" << QStringList { oeuvre };
    QTest::newRow("IJSBRAND") << "IJSBRAND" << QStringList { oeuvre };
    QTest::newRow("strasse") << "strasse 5" << QStringList { salle };
    QTest::newRow("filature") << "filature" << QStringList { bureau };
    QTest::newRow("aesa") << "aesa" << QStringList { annuelle };
    QTest::newRow("a tab and two blanks seen as one") << "salle de reunion" << QStringList { salle };
    // The query is folded like the stored text, so its two blanks become one, as the tab and the
    // double blank of the title do.
    QTest::newRow("two blanks typed") << "salle  de reunion" << QStringList { salle };
    QTest::newRow("a tab pasted") << "salle\tde reunion" << QStringList { salle };
    QTest::newRow("a line break seen as a blank") << "bureau etage" << QStringList { bureau };
    QTest::newRow("a line break pasted") << "bureau\netage 2" << QStringList { bureau };
    // The soft hyphen drops out and the no-break space becomes a blank, so the title is found as
    // it reads on the screen.
    QTest::newRow("soft hyphen and no-break space") << "reunion annuelle" << QStringList { annuelle };
    QTest::newRow("two words of the same field") << "de vries" << QStringList { oeuvre };
    // The title's end and the client's start, however pasted, are two fields.
    QTest::newRow("across fields, line break") << "salle de reunion\nstrasse" << QStringList {};
    QTest::newRow("across fields, blank") << "salle de reunion strasse" << QStringList {};
    // Fields must not be joined directly either: "reunion" ends this title and "strasse" starts
    // the client of the same record.
    QTest::newRow("across fields, no blank") << "reunionstrasse" << QStringList {};
    // 11 February 2024 was a Sunday, so the client's last word and the date's first one are tried
    // as a single query.
    QTest::newRow("client into date") << "ndiaye\nsunday" << QStringList {};
    QTest::newRow("date into type") << "2023 climatiseur" << QStringList {};
}

void TestProjetsSearch::pastedQueriesMatchWhatTheUserSees()
{
    QFETCH(QString, pasted);
    QFETCH(QStringList, titles);
    const Stored stored[] = {
        { "Œuvre d'art", "Ĳsbrand de Vries", "climatiseur murale", QDate(2023, 1, 5) },
        { "Salle\tde  réunion", "Straße 5 — Client Nord", "climatiseur cassette", QDate(2023, 6, 5) },
        { "Bureau\nétage 2", "ﬁlature Ndiaye", "climatiseur console", QDate(2024, 2, 11) },
        { "Ré\u00ADunion\u00A0annuelle", "Æsa Kéba", "climatiseur murale", QDate(2024, 6, 5) },
    };
    for (const Stored& s : stored)
        QVERIFY(!ProjetStore().append(ProjetRecord::make({ 1, 2, 3, 4, 5, 6, 7, 8 }, QString::fromUtf8(s.clim),
                                                         QString::fromUtf8(s.name), QString::fromUtf8(s.projet),
                                                         s.date)));
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    // Puts the whole text in at once, tabs and line breaks included, where typing would send it
    // key by key.
    list->searchField()->insert(pasted); // as a paste does
    // Makes sure that the field kept the tabs and line breaks, so that the search, and not the
    // field, is what deals with them.
    QCOMPARE(list->searchField()->text(), pasted);
    QCOMPARE(shown(list), titles);
    // The message must show exactly when no title is expected, so rows with a match check that it
    // stays hidden.
    QCOMPARE(list->noMatchLabel()->isVisible(), titles.isEmpty());
}

void TestProjetsSearch::noMatchIsSaidUnderTheDivider()
{
    storeFew();
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QVERIFY(!list->noMatchLabel()->isVisible());
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(list->searchField(), QStringLiteral("piscine"));
    QVERIFY(shown(list).isEmpty());
    QVERIFY(list->noMatchLabel()->isVisible());
    QCOMPARE(list->noMatchLabel()->text(), QStringLiteral("Aucun projet ne correspond à la recherche"));
    QVERIFY(list->noMatchLabel()->y() > list->searchField()->y());

    // Another word matches again.
    list->searchField()->selectAll();
    // Replaces the selected word, so the query is "cuisine" alone and not "piscinecuisine".
    QTest::keyClicks(list->searchField(), QStringLiteral("cuisine"));
    QCOMPARE(shown(list), QStringList { QStringLiteral("Cuisine") });
    QVERIFY(!list->noMatchLabel()->isVisible());
}

void TestProjetsSearch::unreadableStoreIsNotSaidToHaveNoMatch()
{
    // A folder in the store file's place: the page says why nothing can be listed, and a search
    // does not add that nothing matches.
    QVERIFY(QDir().mkpath(ProjetStore::userFileName()));
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QVERIFY(list->failureLabel());
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(list->searchField(), QStringLiteral("piscine"));
    QVERIFY(list->failureLabel()->isVisible());
    QVERIFY(!list->noMatchLabel()->isVisible());
}

void TestProjetsSearch::openFieldKeepsAwayFromTheTitleOnASmallWindow()
{
    storeFew();
    MainWindow& window = m_app->window();
    // Leaves a maximized or full-screen state first, in which the size asked for below might not
    // be taken.
    window.showNormal();
    window.resize(960, 540);
    // The window must have its small size before the page is opened, so that the page is laid out
    // for it.
    QTRY_COMPARE(window.size(), QSize(960, 540));
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(list->searchField(), QStringLiteral("cuisine"));
    QLabel* title = nullptr;
    for (QLabel* label : list->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Historique des projets"))
            title = label;
    // The title has no accessor here, so it is found by its text; if the wording changes, the test
    // stops here and not at a null pointer below.
    QVERIFY(title);
    const QWidget* body = list->searchField()->parentWidget();
    // Tried again until the layout has settled: the gap between the title's right edge and the
    // field must be more than 8 pixels.
    QTRY_VERIFY(list->searchField()->x() - title->geometry().right() > 8);
    QVERIFY(body->width() <= list->scrollArea()->viewport()->width()); // and nothing scrolls sideways
}

void TestProjetsSearch::escapeOrAnEmptyFieldShowsEveryCard()
{
    storeFew();
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QLineEdit* field = list->searchField();

    // Escape.
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(field, QStringLiteral("piscine"));
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    // Escape clears the query as well as hiding the field; a filter left in force would hide cards
    // with nothing on the page to explain it.
    QVERIFY(field->text().isEmpty());
    QCOMPARE(shown(list), everyTitle());
    QVERIFY(!list->noMatchLabel()->isVisible());
    // The focus goes back to the icon that opened the field, so the keyboard is not left on a
    // hidden widget.
    QTRY_VERIFY(list->searchButton()->hasFocus());
    QVERIFY(m_app->window().findChild<Application*>()->page() == list); // Escape left the page in place

    // Emptied by hand: every card at once, and the field closes once left.
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(field, QStringLiteral("atelier"));
    QCOMPARE(shown(list).size(), 1);
    // Seven backspaces for the seven letters of "atelier".
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(field->text().isEmpty());
    QCOMPARE(shown(list), everyTitle());
    QVERIFY(field->isVisible()); // still being typed into
    QTest::keyClick(field, Qt::Key_Tab);
    // It is the loss of focus that closes an empty field, not its becoming empty, as the check
    // before the Tab shows.
    QTRY_VERIFY(!field->isVisible());
    QCOMPARE(shown(list), everyTitle());

    // A field left with a query stays open.
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(field, QStringLiteral("murale"));
    QTest::keyClick(field, Qt::Key_Tab);
    // Lets waiting events run, so that a close put off until after the loss of focus would have
    // happened before the check that the field is still there.
    QTest::qWait(0);
    QVERIFY(field->isVisible());
    QCOMPARE(shown(list).size(), 2);
}

void TestProjetsSearch::goingBackKeepsTheFilterAndThePlace()
{
    // 40 projects; those with an even number are "cassette" ones.
    for (int i = 0; i < 40; ++i)
        QVERIFY(!ProjetStore().append(ProjetRecord::make(
            { double(i), 0, 0, 0, 0, 0, 0, 0 },
            i % 2 ? QStringLiteral("climatiseur murale") : QStringLiteral("climatiseur cassette"),
            QStringLiteral("client %1").arg(i), QStringLiteral("projet %1").arg(i), QDate(2023, 6, 5))));
    ProjetsSiulation* list = openList();
    QVERIFY(list);
    QTest::mouseClick(list->searchButton(), Qt::LeftButton);
    QTest::keyClicks(list->searchField(), QStringLiteral("cassette"));
    ProjetGrid* grid = list->grid();
    // Numbers 0 to 39 hold 20 even ones.
    QCOMPARE(grid->count(), 20);

    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    // The scroll range exists only once the grid has been laid out at its new height.
    QTRY_VERIFY(bar->maximum() > 0);
    // The cards shown are projects 0, 2, 4 and so on, so row 9 is number 2 × 9 = 18.
    const int index = 9; // the tenth card shown: "projet 18"
    // Turned into coordinates of the scrolled widget, which are those the scroll bar's value
    // counts in.
    const QPoint centre = grid->mapTo(list->scrollArea()->widget(), grid->cellRect(index).center());
    // Brings the card to the middle of the view: a centre at 900 in a view 600 high gives a value
    // of 600.
    bar->setValue(centre.y() - list->scrollArea()->viewport()->height() / 2);
    // Read back rather than computed, because the scroll bar limits the value to its range.
    const int place = bar->value();
    // A place of 0 would prove nothing, as a page reset to its top would pass too.
    QVERIFY(place > 0);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(index).center());
    auto* view = qobject_cast<ChartHistorique*>(m_app->window().topPage());
    QVERIFY(view);
    // Shows that the row clicked in the filtered grid was led back to the right record: row 9 of
    // the unfiltered list would have been "projet 9".
    QCOMPARE(view->data().projet, QStringLiteral("projet 18"));
    QTest::keyClick(view, Qt::Key_Escape);
    // The view has to leave the top of the window before the state of the list under it is
    // checked.
    QTRY_COMPARE(m_app->window().topPage(), m_app->window().findChild<Application*>());

    QTRY_VERIFY(list->isVisible());
    QVERIFY(list->searchField()->isVisible());
    QCOMPARE(list->searchField()->text(), QStringLiteral("cassette"));
    QCOMPARE(grid->count(), 20);
    // The opened card is still the current one, so the arrow keys go on from where the user was.
    QCOMPARE(grid->currentRow(), index);
    QCOMPARE(bar->value(), place);
    QTRY_VERIFY(grid->hasFocus());
    // Checked a second time because the focus may arrive later, and taking it must not scroll the
    // page.
    QCOMPARE(bar->value(), place);
}

QTEST_MAIN(TestProjetsSearch)
#include "test_projets_search.moc"
