#pragma once

#include "projects/projet_record.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

// The saved projects as a list model, one row per record in stored order, so oldest first.
// A row shows the record's title, client and date; its name for screen readers is the three.
//
// A long list can be shown before it is all decoded: its first records, then one row for each
// text after them, decoded when the row is first asked for. The whole decoded list then takes
// their place; the rows change only where a text was not a complete record.
class ProjetListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        ProjetRole = Qt::UserRole,
        NameRole,
        DateRole,
        ClimRole,
    };

    explicit ProjetListModel(QObject* parent = nullptr);
    ~ProjetListModel() override;

    void setRecords(QList<ProjetRecord> records);
    // The first records, and the texts of the rows after them.
    void setBeginning(QList<ProjetRecord> records, QStringList rest);
    // The decoded records; those of every row once no text is left to decode.
    [[nodiscard]] const QList<ProjetRecord>& records() const { return m_records; }
    // The record of a row, decoded now when it is still a text (empty if the text is no record).
    [[nodiscard]] const ProjetRecord& record(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // "projet, name, date": what a card says.
    [[nodiscard]] static QString cardName(const ProjetRecord& record);

private:
    // Whether the rows shown from texts are these records: every row decoded so far is.
    [[nodiscard]] bool showsAlready(const QList<ProjetRecord>& records) const;

    QList<ProjetRecord> m_records;
    QStringList m_rest;
    mutable std::vector<std::optional<ProjetRecord>> m_restDecoded; // one per text of m_rest
};
