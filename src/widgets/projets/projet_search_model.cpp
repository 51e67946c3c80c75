#include "projet_search_model.h"

#include "projet_list_model.h"

ProjetSearchModel::ProjetSearchModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

ProjetSearchModel::~ProjetSearchModel() = default;

void ProjetSearchModel::setSourceModel(QAbstractItemModel* source)
{
    if (sourceModel())
        sourceModel()->disconnect(this);
    m_folded.clear();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // The folded texts describe the rows as they were: any change makes them again when needed.
    const auto forget = [this] { m_folded.clear(); };
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, forget);
    connect(source, &QAbstractItemModel::dataChanged, this, forget);
}

void ProjetSearchModel::setQuery(const QString& query)
{
    QString folded = fold(query.trimmed());
    if (folded == m_query)
        return;
    // Thousands of scattered rows come and go: the views lay the matches out once, rather than
    // once for each run of rows.
    beginResetModel();
    m_query = std::move(folded);
    endResetModel();
}

QString ProjetSearchModel::fold(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (!c.isMark())
            folded.append(c);
    return folded.toCaseFolded();
}

void ProjetSearchModel::foldRows() const
{
    const QAbstractItemModel* source = sourceModel();
    const int rows = source->rowCount();
    m_folded.reserve(rows);
    // The fields are kept apart by a line break, which a one-line query never holds.
    const QChar apart = u'\n';
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = source->index(row, 0);
        m_folded.append(fold(index.data(ProjetListModel::ProjetRole).toString() + apart
                             + index.data(ProjetListModel::NameRole).toString() + apart
                             + index.data(ProjetListModel::DateRole).toString() + apart
                             + index.data(ProjetListModel::ClimRole).toString()));
    }
}

void ProjetSearchModel::prepare() const
{
    if (m_folded.isEmpty() && sourceModel())
        foldRows();
}

bool ProjetSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_query.isEmpty() || sourceParent.isValid())
        return true;
    prepare();
    return sourceRow < m_folded.size() && m_folded[sourceRow].contains(m_query);
}
