#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the user typed in one entry of the new-project wizard: the header's three texts and the
// picked date, and for every row of the eight steps the texts of its inputs and of its result as
// shown, with the numbers its record holds. The numbers are kept beside the texts because a text
// does not always tell them: an emptied field keeps the last number accepted.
struct EntryInputs {
    struct Row {
        QStringList texts;    // the inputs, in the row's order
        QList<double> values; // the record's fields, in the same order
        QString result;

        friend bool operator==(const Row&, const Row&) = default;
    };

    QString name;
    QString projet;
    QString dateText;
    QDate date; // the date picked, null when none was
    QList<QList<Row>> steps;

    // A compact JSON object; every number in the number text form, so that it reads back the same
    // to the last bit, infinities included.
    [[nodiscard]] QJsonObject toJsonObject() const;
    [[nodiscard]] QByteArray toJson() const;

    // Nothing unless every member is there with its kind and each row has as many numbers as texts.
    [[nodiscard]] static std::optional<EntryInputs> fromJsonObject(const QJsonObject& object);
    [[nodiscard]] static std::optional<EntryInputs> fromJson(const QByteArray& json);

    // The largest file of inputs that the wizard's fields can give, with room to spare: a larger
    // one, a draft or a saved project's, is damaged, and is not read into memory.
    static constexpr qint64 largestFile = 8 * 1024 * 1024;

    friend bool operator==(const EntryInputs&, const EntryInputs&) = default;
};
