#include "projet_search_model.h"

#include "projet_list_model.h"

#include <utility>

namespace {

// What Unicode does not decompose, after case folding, as the plain letters a French keyboard
// types: ligatures as the letters they join, and the hooked and stroked letters of the African
// reference alphabets and of Europe as the letter they are drawn on ("balde" finds "Ɓaldé").
constexpr std::pair<char16_t, const char16_t*> ligatures[] {
    { u'\u00DF', u"ss" }, { u'\u00E6', u"ae" }, { u'\u0153', u"oe" }, { u'\u1D6B', u"ue" },
    { u'\uA733', u"aa" }, { u'\uA735', u"ao" }, { u'\uA737', u"au" }, { u'\uA739', u"av" },
    { u'\uA73B', u"av" }, { u'\uA73D', u"ay" }, { u'\uA74F', u"oo" },
    { u'\u0253', u"b" }, { u'\u0257', u"d" }, { u'\u0256', u"d" }, { u'\u0199', u"k" }, { u'\u01B4', u"y" },
    { u'\u014B', u"n" }, { u'\u0272', u"n" }, { u'\u025B', u"e" }, { u'\u0254', u"o" }, { u'\u0192', u"f" },
    { u'\u00F8', u"o" }, { u'\u0142', u"l" }, { u'\u0111', u"d" }, { u'\u0127', u"h" }, { u'\u0131', u"i" },
};

const char16_t* letters(QChar c)
{
    if (c.unicode() < u'\u00DF')
        return nullptr;
    for (const auto& [ligature, spelled] : ligatures)
        if (c == ligature)
            return spelled;
    return nullptr;
}

}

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
    QString folded = fold(query);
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
    // The compatibility decomposition also spells out the ligatures that Unicode decomposes
    // (ﬁ, ĳ, ǆ) and the wide and narrow forms.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString shown;
    shown.reserve(decomposed.size());
    bool blank = false;
    for (const QChar c : decomposed) {
        if (c.isMark() || c.category() == QChar::Other_Format) // accents, and what is never seen
            continue;
        if (c.isSpace()) { // line breaks and tabs as blanks, a run of blanks as one
            blank = true;
            continue;
        }
        if (blank && !shown.isEmpty())
            shown.append(u' ');
        blank = false;
        shown.append(c);
    }

    const QString caseless = shown.toCaseFolded();
    QString folded;
    folded.reserve(caseless.size());
    for (const QChar c : caseless) {
        if (const char16_t* spelled = letters(c))
            folded.append(QStringView(spelled));
        else
            folded.append(c);
    }
    return folded;
}

void ProjetSearchModel::foldRows() const
{
    const QAbstractItemModel* source = sourceModel();
    const int rows = source->rowCount();
    m_folded.reserve(rows);
    // The fields are folded one by one and kept apart by a line break, which no folded query
    // holds: a query never runs from one field into the next.
    const QChar apart = u'\n';
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = source->index(row, 0);
        m_folded.append(fold(index.data(ProjetListModel::ProjetRole).toString()) + apart
                        + fold(index.data(ProjetListModel::NameRole).toString()) + apart
                        + fold(index.data(ProjetListModel::DateRole).toString()) + apart
                        + fold(index.data(ProjetListModel::ClimRole).toString()));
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
