#include "projet_list_model.h"

ProjetListModel::ProjetListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ProjetListModel::~ProjetListModel() = default;

void ProjetListModel::setRecords(QList<ProjetRecord> records)
{
    if (!m_rest.isEmpty() && showsAlready(records)) {
        // The rows stay as they are shown, with their records now at hand.
        m_records = std::move(records);
        m_rest.clear();
        m_restDecoded.clear();
        return;
    }
    beginResetModel();
    m_records = std::move(records);
    m_rest.clear();
    m_restDecoded.clear();
    endResetModel();
}

void ProjetListModel::setBeginning(QList<ProjetRecord> records, QStringList rest)
{
    beginResetModel();
    m_records = std::move(records);
    m_rest = std::move(rest);
    m_restDecoded.assign(static_cast<std::size_t>(m_rest.size()), std::nullopt);
    endResetModel();
}

bool ProjetListModel::showsAlready(const QList<ProjetRecord>& records) const
{
    if (records.size() != rowCount())
        return false;
    if (!std::equal(m_records.cbegin(), m_records.cend(), records.cbegin()))
        return false;
    for (std::size_t i = 0; i < m_restDecoded.size(); ++i)
        if (m_restDecoded[i] && *m_restDecoded[i] != records[m_records.size() + static_cast<qsizetype>(i)])
            return false;
    return true;
}

const ProjetRecord& ProjetListModel::record(int row) const
{
    if (row < m_records.size())
        return m_records[row];
    std::optional<ProjetRecord>& decoded = m_restDecoded[static_cast<std::size_t>(row - m_records.size())];
    if (!decoded)
        decoded = ProjetRecord::fromJson(m_rest[row - m_records.size()]).value_or(ProjetRecord {});
    return *decoded;
}

int ProjetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size() + m_rest.size());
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
