#pragma once

#include "projects/projet_record.h"
#include "projects/projet_store.h"

#include <QList>
#include <QWidget>

class BusyRing;
class IconButton;
class MyApp;
class QLabel;
class ProjetGrid;
class ProjetListModel;
class ProjetSearchModel;
class QLabel;
class QLineEdit;
class QScrollArea;

// "Historique des projets": every stored project as a card, oldest first. The store is read
// once, off the user-interface thread, while a busy ring turns; a long list shows its first
// cards at once and has the rest decoded right after. A card opens its project's view
// over the whole window, and this page stays as it was beneath it, search included. The search
// icon, or Ctrl+F, opens a field in the title row that keeps only the matching cards.
class ProjetsSiulation : public QWidget {
    Q_OBJECT

public:
    explicit ProjetsSiulation(MyApp& app, QWidget* parent = nullptr);
    ~ProjetsSiulation() override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // Every stored record, once loaded() has been sent.
    [[nodiscard]] const QList<ProjetRecord>& projets() const { return m_projets; }

    [[nodiscard]] ProjetListModel* model() const { return m_model; }
    [[nodiscard]] ProjetGrid* grid() const { return m_grid; }
    [[nodiscard]] BusyRing* busyRing() const { return m_busy; }
    // Says why, in place of the cards, when the store cannot be read at all; null otherwise.
    [[nodiscard]] QLabel* failureLabel() const { return m_failure; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] ProjetSearchModel* searchModel() const { return m_search; }
    [[nodiscard]] IconButton* searchButton() const { return m_searchButton; }
    [[nodiscard]] QLineEdit* searchField() const { return m_searchField; }
    [[nodiscard]] QLabel* noMatchLabel() const { return m_noMatch; }

    // Opens the view of the project at this row of the list.
    void openProjet(int index);

    // Shows the search field and gives it the focus.
    void openSearch();
    // Empties and hides the search field: every card is shown again.
    void closeSearch();

signals:
    // The stored list has been read and decoded, and the cards are shown. The first cards of a
    // long list are shown a moment before.
    void loaded();

private:
    void getList();
    // Decodes the texts of the cards not decoded yet, and checks the store for damage.
    void readRest();
    void showContents(const ProjetStore::Contents& contents);
    void showFailure(const QString& text);

    MyApp& m_app;
    bool m_isLoading = true;
    bool m_readingRest = false;
    QList<ProjetRecord> m_projets;
    BusyRing* const m_busy;
    ProjetListModel* const m_model;
    ProjetGrid* const m_grid;
    QLabel* m_failure = nullptr;
    QScrollArea* m_scroll = nullptr;
    ProjetSearchModel* const m_search;
    IconButton* m_searchButton = nullptr;
    QLineEdit* m_searchField = nullptr;
    QLabel* m_noMatch = nullptr;

    void search(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;
};
