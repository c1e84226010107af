#pragma once
// The behaviour of the one focusable, clickable building block of every screen: keyboard focus,
// triggering by Enter, keypad Enter, Space and clicks, hover tracking, the pointer shape, autofocus and
// keeping the focused card centred in the scrolling areas around it. The arrow keys pass on: the page
// stack moves the focus with them once no element on the way up has used them (see ArrowFocus).
// FocusCard.qml adds the look (the highlight scale); each screen draws the card's content.

#include <QQuickItem>

namespace vesk::ui
{

class FocusCardBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autofocus READ autofocus WRITE setAutofocus NOTIFY autofocusChanged)
    Q_PROPERTY(double focusScale READ focusScale WRITE setFocusScale NOTIFY focusScaleChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool focused READ isFocused NOTIFY focusedChanged)
    Q_PROPERTY(bool highlighted READ isHighlighted NOTIFY highlightedChanged)
    // The item a card of a list or grid shows (its id): the focus follows the item, not the place.
    Q_PROPERTY(QVariant itemKey READ itemKey WRITE setItemKey NOTIFY itemKeyChanged)
    // Set while the card's view keeps it aside to fill it with another item later.
    Q_PROPERTY(bool recycled READ isRecycled WRITE setRecycled NOTIFY recycledChanged)

public:
    explicit FocusCardBase(QQuickItem *parent = nullptr);

    bool autofocus() const { return m_autofocus; }
    void setAutofocus(bool autofocus);
    double focusScale() const { return m_focusScale; }
    void setFocusScale(double scale);
    bool isHovered() const { return m_hovered; }
    bool isFocused() const { return m_focused; }
    // The focus highlight: the card holds the keyboard focus. The pointer over it has a lighter sign
    // of its own (FocusCard.qml), so the focused card and the one under the mouse never look alike.
    bool isHighlighted() const { return m_focused; }
    QVariant itemKey() const { return m_itemKey; }
    void setItemKey(const QVariant &key);
    bool isRecycled() const { return m_recycled; }
    void setRecycled(bool recycled);

    // Takes the keyboard focus without scrolling the areas around it: the focus moves to where the
    // user is looking, and the view stays where the user put it.
    void takeFocusInPlace();

    // Whether a handler is attached to tap / secondaryTap.
    Q_INVOKABLE bool hasTap() const;
    Q_INVOKABLE bool hasSecondaryTap() const;

signals:
    void tap();
    void secondaryTap();
    void autofocusChanged();
    void focusScaleChanged();
    void hoveredChanged();
    void focusedChanged();
    void highlightedChanged();
    void itemKeyChanged();
    void recycledChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    void setHovered(bool hovered);
    void setFocused(bool focused);
    void tryAutofocus();
    bool nothingElseHoldsFocus() const;
    void bringIntoView();

    bool m_autofocus = false;
    bool m_autofocusPending = false;
    double m_focusScale = 1.0;
    bool m_hovered = false;
    bool m_focused = false;
    bool m_inPlace = false;
    bool m_recycled = false;
    QVariant m_itemKey;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

} // namespace vesk::ui
