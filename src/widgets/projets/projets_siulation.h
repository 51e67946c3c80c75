#pragma once

#include "building/building.h"
#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class BusyRing;
class IconButton;
class QLabel;
class ProjetGrid;
class ProjetListModel;
class ProjetSearchModel;
class SavedProjects;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// "Historique des projets": every stored project as a card, oldest first, as the saved projects'
// owner holds them. A busy ring turns until the owner has read the store once; the page asks
// it to look again when it opens, and shows what it finds. A card opens its project's view
// over the whole window, and this page stays as it was beneath it, search included. The search
// icon, or Ctrl+F, opens a field in the title row that keeps only the matching cards.
//
// The buildings stand above the cards, each named with its number of rooms; one opens its
// summary. "Sélectionner" puts the cards in a choosing mode, where a click, Space or Enter ticks a
// card or unticks it, "Tout sélectionner" ticks every card the search shows, and Escape or
// "Annuler" leaves; "Créer un bâtiment" asks for its name and makes the building of the rooms
// ticked, in the list's order. Chosen for a building, the rooms ticked are added to it.
class ProjetsSiulation : public QWidget {
    Q_OBJECT

public:
    explicit ProjetsSiulation(SavedProjects& projects, QWidget* parent = nullptr);
    ~ProjetsSiulation() override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // Every stored record, as the owner holds them; the store as it is once loaded() has been sent.
    [[nodiscard]] const QList<ProjetRecord>& projets() const;

    [[nodiscard]] ProjetListModel* model() const { return m_model; }
    [[nodiscard]] ProjetGrid* grid() const { return m_grid; }
    [[nodiscard]] BusyRing* busyRing() const { return m_busy; }
    // Says why, in place of the cards, when the store cannot be read at all; null otherwise.
    [[nodiscard]] QLabel* failureLabel() const { return m_failure; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] IconButton* searchButton() const { return m_searchButton; }
    [[nodiscard]] QLineEdit* searchField() const { return m_searchField; }
    [[nodiscard]] QLabel* noMatchLabel() const { return m_noMatch; }

    // Asks for the view of the project at this row of the list.
    void openProjet(int index);

    // The buildings as last read or changed.
    [[nodiscard]] const QList<Building>& buildings() const { return m_buildings; }
    // Choosing rooms for a new building, or to add to this one.
    void startChoosing(const std::optional<Building>& into = std::nullopt);
    void stopChoosing();
    [[nodiscard]] bool isChoosing() const;
    // Ticks every card that the search shows.
    void tickAllShown();
    // Makes the building of the rooms ticked, once named, or adds them to the one chosen for.
    void gatherTicked();
    // Shows the buildings as they now stand.
    void showBuildings(const QList<Building>& buildings);

    // Shows the search field and gives it the focus.
    void openSearch();
    // Empties and hides the search field: every card is shown again.
    void closeSearch();

signals:
    // The owner has looked at the store since the page opened, and the cards are shown.
    void loaded();
    // A card was opened: the view of its project should be shown over the window.
    void projetOpened(const ProjetRecord& record);
    // A building was opened: its summary should be shown over the window.
    void buildingOpened(const Building& building);
    // The buildings were read or changed.
    void buildingsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void getList();
    void showTicked();
    void showChoosing(bool choosing);
    void change(std::function<QList<Building>(const QList<Building>&)> change);
    void showRefreshed();
    void showFailure(const QString& text);

    SavedProjects& m_projects;
    bool m_isLoading = true;
    BusyRing* const m_busy;
    ProjetListModel* const m_model;
    ProjetGrid* const m_grid;
    QLabel* m_failure = nullptr;
    QScrollArea* m_scroll = nullptr;
    ProjetSearchModel* const m_search;
    IconButton* m_searchButton = nullptr;
    QLineEdit* m_searchField = nullptr;
    QLabel* m_noMatch = nullptr;
    QList<Building> m_buildings;
    QWidget* m_buildingsBox = nullptr;
    QVBoxLayout* m_buildingList = nullptr;
    QPushButton* m_chooseButton = nullptr;
    QWidget* m_chooseBar = nullptr;
    QList<QWidget*> m_choosingParts;
    QLabel* m_tickedLabel = nullptr;
    QPushButton* m_gatherButton = nullptr;
    std::optional<Building> m_into;

    void search(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;
};
