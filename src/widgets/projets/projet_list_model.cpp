#include "projet_list_model.h"

ProjetListModel::ProjetListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ProjetListModel::~ProjetListModel() = default;

void ProjetListModel::setRecords(QList<ProjetRecord> records)
{
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

int ProjetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant ProjetListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProjetRecord& record = m_records[index.row()];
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
