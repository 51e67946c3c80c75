#pragma once

#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

// The saved projects that match a search, in the order of the list beneath. A row stays when the
// query is found in one of its title, client, date or air-conditioner type, both compared as the
// user sees them (see fold()). Each row's text is folded once, when asked or at the first search,
// and kept until the list beneath changes.
class ProjetSearchModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ProjetSearchModel(QObject* parent = nullptr);
    ~ProjetSearchModel() override;

    void setSourceModel(QAbstractItemModel* source) override;

    void setQuery(const QString& query);
    // Folds every row's text now, so that the first search costs no more than the next ones.
    void prepare() const;
    // The folded query; empty when every row is shown.
    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] bool isFiltering() const { return !m_query.isEmpty(); }

    // The text as the user sees it, in one spelling: in lower case, its accents and other
    // combining marks dropped, its ligatures spelled out, its line breaks and tabs as blanks and
    // its runs of blanks as one, with none at either end. "  Œuvre\tde  Réunion " gives
    // "oeuvre de reunion".
    [[nodiscard]] static QString fold(const QString& text);

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void foldRows() const;

    QString m_query;
    // One folded text per row of the source, made by prepare() or at the first search.
    mutable QList<QString> m_folded;
};
