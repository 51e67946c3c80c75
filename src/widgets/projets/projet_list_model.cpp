/*
 * Adapts the stored projects to Qt's views without copying the list: the signals of SavedProjects
 * drive the model's begin and end calls, and data() reads the records through a reference, so the
 * store must outlive the model. Ticks are kept apart from the records, as row numbers, and exist
 * only while choosing. Their changes reach the views through dataChanged and other listeners
 * through tickedChanged.
 */
#include "projet_list_model.h"

#include "saved/saved_projects.h"

#include <algorithm>

ProjetListModel::ProjetListModel(const SavedProjects& projects, QObject* parent)
    : QAbstractListModel(parent)
    , m_projects(projects)
{
    connect(&projects, &SavedProjects::aboutToReset, this, &ProjetListModel::beginResetModel);
    connect(&projects, &SavedProjects::reset, this, [this] {
        // Rows read anew may be other projects.
        const bool hadTicks = !m_ticked.isEmpty();
        // Cleared before the reset ends, as views may read the rows again then and must find no
        // old ticks.
        m_ticked.clear();
        endResetModel();
        if (hadTicks)
            emit tickedChanged();
    });
    // Rows come in at the end, so the row numbers in m_ticked stay right and no tick is dropped.
    connect(&projects, &SavedProjects::aboutToAppend, this,
            [this](qsizetype first, qsizetype last) { beginInsertRows({}, static_cast<int>(first), static_cast<int>(last)); });
    connect(&projects, &SavedProjects::appended, this, &ProjetListModel::endInsertRows);
}

ProjetListModel::~ProjetListModel() = default;

// The row is not checked here and must exist; data() checks its index first.
const ProjetRecord& ProjetListModel::record(int row) const
{
    return m_projects.records()[row];
}

int ProjetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_projects.records().size());
}

QVariant ProjetListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProjetRecord& record = this->record(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cardName(record);
    case ProjetRole:
        return record.projet;
    case NameRole:
        return record.name;
    case DateRole:
        return record.date;
    case ClimRole:
        return record.clim;
    case Qt::CheckStateRole:
        if (m_choosing)
            return m_ticked.contains(index.row()) ? Qt::Checked : Qt::Unchecked;
        // An invalid value, unlike Unchecked, makes the delegate draw no circle at all.
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ProjetListModel::flags(const QModelIndex& index) const
{
    // Cards are opened, never selected nor edited.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren | (m_choosing ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
}

void ProjetListModel::setChoosing(bool choosing)
{
    if (choosing == m_choosing)
        return;
    m_choosing = choosing;
    const bool hadTicks = !m_ticked.isEmpty();
    m_ticked.clear();
    // Sent even when nothing was ticked, since the circles themselves appear or go.
    everyRowChanged();
    if (hadTicks)
        emit tickedChanged();
}

void ProjetListModel::setTicked(int row, bool ticked)
{
    if (!m_choosing || row < 0 || row >= rowCount() || ticked == m_ticked.contains(row))
        return;
    if (ticked)
        m_ticked.insert(row);
    else
        m_ticked.remove(row);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, { Qt::CheckStateRole });
    emit tickedChanged();
}

QList<int> ProjetListModel::ticked() const
{
    QList<int> rows(m_ticked.cbegin(), m_ticked.cend());
    // A set has no order: 7, 2, 5 comes out as 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ProjetListModel::everyRowChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), { Qt::CheckStateRole });
}

QString ProjetListModel::cardName(const ProjetRecord& record)
{
    // All three go into one arg() call, so a title holding %2 is kept as typed; chained calls
    // would replace it.
    return QStringLiteral("%1, %2, %3").arg(record.projet, record.name, record.date);
}
