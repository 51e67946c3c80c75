/*
 * Declares the accessible side of a card that exists only as pixels in a ProjetGrid: a leaf with
 * no QObject and no children, known by its grid and a fixed position. The grid's accessible list
 * checks isValid() and compares both to tell its own cards from others. Screen readers climb
 * through parent() and press through the action interface.
 */
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class ProjetGrid;

// One painted card of the projects grid as a button for screen readers: named by its three
// texts, placed where it is drawn, and pressed like a click.
class ProjetCardAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ProjetCardAccessible(ProjetGrid* grid, int index);

    [[nodiscard]] ProjetGrid* grid() const { return m_grid; }
    [[nodiscard]] int index() const { return m_index; }

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text, const QString&) override { }
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Button; }
    [[nodiscard]] QAccessible::State state() const override;
    // Callers hold the QAccessibleInterface side only; Qt finds the action side through this cast.
    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Turns null when the grid is destroyed, as a screen reader may hold the card longer.
    QPointer<ProjetGrid> m_grid;
    const int m_index;
};
