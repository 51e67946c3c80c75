#include "projet_list_model.h"

#include "saved/saved_projects.h"

ProjetListModel::ProjetListModel(const SavedProjects& projects, QObject* parent)
    : QAbstractListModel(parent)
    , m_projects(projects)
{
    connect(&projects, &SavedProjects::aboutToReset, this, &ProjetListModel::beginResetModel);
    connect(&projects, &SavedProjects::reset, this, &ProjetListModel::endResetModel);
    connect(&projects, &SavedProjects::aboutToAppend, this,
            [this](qsizetype first, qsizetype last) { beginInsertRows({}, static_cast<int>(first), static_cast<int>(last)); });
    connect(&projects, &SavedProjects::appended, this, &ProjetListModel::endInsertRows);
}

ProjetListModel::~ProjetListModel() = default;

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
    default:
        return {};
    }
}

Qt::ItemFlags ProjetListModel::flags(const QModelIndex& index) const
{
    // Cards are opened, never selected nor edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QString ProjetListModel::cardName(const ProjetRecord& record)
{
    return QStringLiteral("%1, %2, %3").arg(record.projet, record.name, record.date);
}
