#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// One saved project: when it was saved, the eight category totals, the air-conditioner type,
// the client, the project's title and its date as display text. Its JSON text is the stored
// form: a compact object with its members in a fixed order, the totals in the number text form.
struct ProjetRecord {
    qint64 id = 0;
    std::array<double, 8> values {};
    QString clim;
    QString name;
    QString projet;
    QString date;

    // A record saved at the given moment; the date is written "EEEE dd MMM y" in English.
    [[nodiscard]] static ProjetRecord make(const std::array<double, 8>& totals, const QString& clim,
                                           const QString& name, const QString& projet, QDate date,
                                           const QDateTime& savedAt = QDateTime::currentDateTimeUtc());

    // "Monday 05 Jun 2023", whatever the system's language.
    [[nodiscard]] static QString dateText(QDate date);

    // Nothing when a total is not finite: JSON has no text for NaN or the infinities.
    [[nodiscard]] std::optional<QString> toJson() const;

    // Nothing unless the text is an object holding every member with its kind: "id" a whole
    // number, "val1" to "val8" numbers, the four others strings.
    [[nodiscard]] static std::optional<ProjetRecord> fromJson(const QString& text);

    friend bool operator==(const ProjetRecord&, const ProjetRecord&) = default;
};
