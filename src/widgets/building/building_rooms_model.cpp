/*
 * Turns a resolved building into table cells, computing each text when a view asks for it and
 * caching none. setBuilding() replaces the whole copy held here inside a model reset, and the row
 * count, the cells and room() all read from that copy. Rooms fill rows 0 to n - 1 and the
 * building's totals fill row n, so row lookups must tell that last row apart. Column numbers from
 * FirstTotalColumn up are turned into positions in the arrays of totals and category titles by
 * subtraction.
 */
#include "building_rooms_model.h"

#include "projects/category_titles.h"
#include "projects/cooling_load.h"
#include "text/number_text.h"

#include <QFont>

namespace {

QString number(double value)
{
    return QString::fromStdString(numberText(value));
}

// A category's title on lines of about a word group each, so that its column stays about as wide
// as its figures; the title is kept whole for tooltips and screen readers.
QString brokenTitle(const QString& title)
{
    // Words are never cut: a line already 19 long that meets a word of 10 would reach 30, so the
    // word starts a new line, while a word longer than 22 gets a line to itself. The test for line
    // > 0 keeps a break or a space from coming before the first word.
    constexpr qsizetype lineLength = 22;
    QString text;
    qsizetype line = 0;
    for (const QString& word : title.simplified().split(u' ')) {
        if (line > 0 && line + 1 + word.size() > lineLength) {
            text += u'\n';
            line = 0;
        } else if (line > 0) {
            text += u' ';
            ++line;
        }
        text += word;
        line += word.size();
    }
    return text;
}

}

BuildingRoomsModel::BuildingRoomsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

BuildingRoomsModel::~BuildingRoomsModel() = default;

void BuildingRoomsModel::setBuilding(const ResolvedBuilding& building)
{
    // The number of rows may change along with their content, so views are told to forget
    // everything. They lose their current index too, so a caller that wants to keep it must read
    // it beforehand.
    beginResetModel();
    m_building = building;
    endResetModel();
}

const ResolvedRoom* BuildingRoomsModel::room(int row) const
{
    if (!m_building || row < 0 || row >= m_building->rooms().size())
        return nullptr;
    // Points into the model's own copy, so it holds only until the next setBuilding().
    return &m_building->rooms()[row];
}

int BuildingRoomsModel::totalRow() const
{
    // With three rooms this is row 3, just after rows 0 to 2. Before a building is set it is -1,
    // which matches no row.
    return m_building ? static_cast<int>(m_building->rooms().size()) : -1;
}

int BuildingRoomsModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, hence 0 under a valid parent. A building without rooms still has its
    // total row.
    return parent.isValid() || !m_building ? 0 : static_cast<int>(m_building->rooms().size()) + 1;
}

int BuildingRoomsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString BuildingRoomsModel::text(int row, int column) const
{
    // Handled first because room() returns null for this row, and the code below dereferences it.
    if (row == totalRow()) {
        if (column == ProjetColumn)
            return QStringLiteral("Total bâtiment");
        if (column == LoadColumn)
            return number(m_building->load());
        if (column >= FirstTotalColumn && column < LoadColumn)
            return number(m_building->totals()[static_cast<std::size_t>(column - FirstTotalColumn)]);
        return {};
    }
    if (column == NumberColumn)
        return QString::number(row + 1);
    const std::optional<ProjetRecord>& record = room(row)->record;
    if (!record)
        return column == ProjetColumn ? QStringLiteral("Pièce introuvable") : QString();
    switch (column) {
    case ProjetColumn:
        return record->projet;
    case NameColumn:
        return record->name;
    case DateColumn:
        return record->date;
    case ClimColumn:
        return record->clim;
    case LoadColumn:
        return number(coolingLoad(record->values));
    default:
        // The totals are columns 5 to 12, so column 5 reads value 0 and column 12 value 7. A new
        // column placed outside that range needs a case of its own above, or it would index past
        // the values.
        return number(record->values[static_cast<std::size_t>(column - FirstTotalColumn)]);
    }
}

QVariant BuildingRoomsModel::data(const QModelIndex& index, int role) const
{
    // Refuses indexes of another model or beyond the current rows and columns. text() relies on
    // this, since it uses the row and column without checking them again.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The room's number in the middle of its column, clear of the title beside it.
        if (index.column() == NumberColumn)
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        if (index.column() >= FirstTotalColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (index.row() == totalRow()) {
            QFont bold;
            bold.setBold(true); // only the weight: the rest is the view's
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant BuildingRoomsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Only category columns may look up a title; for any other section the subtraction would fall
    // outside the array.
    const bool category = section >= FirstTotalColumn && section < LoadColumn;
    const QString title = category
        ? QString::fromUtf16(categoryTitles[static_cast<std::size_t>(section - FirstTotalColumn)])
        : QString();
    switch (role) {
    case Qt::DisplayRole:
        switch (section) {
        case NumberColumn:
            return QStringLiteral("N°");
        case ProjetColumn:
            return QStringLiteral("Titre du projet");
        case NameColumn:
            return QStringLiteral("Client");
        case DateColumn:
            return QStringLiteral("Date");
        case ClimColumn:
            return QStringLiteral("Type de climatiseur");
        case LoadColumn:
            return QStringLiteral("Charge thermique totale");
        default:
            return brokenTitle(title);
        }
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // The whole title on one line, without the breaks that the displayed header has.
        if (category)
            return title.simplified();
        return headerData(section, orientation, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        if (section == NumberColumn)
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        if (section >= FirstTotalColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags BuildingRoomsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
