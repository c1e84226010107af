#pragma once
// The state of the guide screen: the channels down (the live list's entry it was opened from), time
// across, a cursor on one channel and one moment, the window of time shown around it, and the key table.
// The grid asks it for each row's blocks of the window; it plays a channel and shows a programme's
// details on request.

#include "base/state/ViewModel.h"
#include "screens/guide/GuideBlockModel.h"
#include "screens/guide/GuideChannelModel.h"
#include "screens/guide/GuideLayout.h"

#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace vesk::ui
{

class GuideScreenState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The live list's entry: "all", "fav", "recent" or a category id.
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY channelsChanged)
    Q_PROPERTY(QAbstractItemModel *channels READ channels CONSTANT)
    Q_PROPERTY(int cursorRow READ cursorRow NOTIFY cursorChanged)
    Q_PROPERTY(qint64 cursorTime READ cursorTime NOTIFY cursorChanged)
    Q_PROPERTY(qint64 viewStart READ viewStart NOTIFY windowChanged)
    Q_PROPERTY(double pixelsPerSecond READ pixelsPerSecond CONSTANT)
    // The now line's place in the window, or -1 outside it.
    Q_PROPERTY(double nowX READ nowX NOTIFY nowChanged)
    Q_PROPERTY(QVariantList ruler READ ruler NOTIFY windowChanged)
    Q_PROPERTY(QVariantList days READ days NOTIFY windowChanged)
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY cursorChanged)
    Q_PROPERTY(bool hasGuide READ hasGuide NOTIFY windowChanged)

public:
    explicit GuideScreenState(QObject *parent = nullptr);

    QString category() const { return m_category; }
    void setCategory(const QString &category);
    QAbstractItemModel *channels() { return &m_channels; }
    int cursorRow() const { return m_row; }
    qint64 cursorTime() const { return m_time; }
    qint64 viewStart() const { return m_viewStart; }
    static double pixelsPerSecond() { return 6.0 / 60.0; }
    double nowX() const;
    QVariantList ruler() const;
    QVariantList days() const;
    QVariantMap selected() const;
    bool hasGuide() const { return m_guide && m_guide->coveredChannels() > 0; }

    // The grid's width for time and the rows that fit on a screen, as laid out.
    Q_INVOKABLE void setViewport(double width, int rows);
    // The blocks of `row` in the window, as its GuideBlockModel shows them. They do not depend on the
    // cursor (the row's item selects the block whose start and stop hold the cursor's time), so a key
    // that moves only the cursor reads none again.
    QList<GuideBlockView> blocksOf(int row) const;
    // The key table; true when the key was used.
    Q_INVOKABLE bool key(int key, int modifiers);
    // A click: the channel and the moment under the pointer (x from the window's left edge).
    Q_INVOKABLE void select(int row, double x);
    // The channel: live on the running programme or where there is none, from its start on a past
    // programme of its archive.
    Q_INVOKABLE void play(int row);
    // The running programme of the channel from its start, when it has an archive.
    Q_INVOKABLE void watchFromStart(int row);
    Q_INVOKABLE void jumpToNow();
    Q_INVOKABLE void showDay(int index);
    // Time across by a number of pixels (Shift+wheel).
    Q_INVOKABLE void scrollTime(double pixels);

    // For tests: the clock (seconds since the epoch) and the guide, instead of the state's.
    void setClock(std::function<qint64()> now);
    void setGuide(std::shared_ptr<const TvGuide> guide);
    std::shared_ptr<const TvGuide> guide() const { return m_guide; }

signals:
    void channelsChanged();
    void cursorChanged();
    void windowChanged();
    void nowChanged();
    // The programme under the cursor is to be shown in full (I).
    void detailsRequested();

private:
    void refresh() override;
    void readChannels();
    void onDerived(vesk::CatalogueKind::Kind kind);
    void moveCursor(int row, qint64 time);
    void keepCursorInView();
    void changedWindow();
    qint64 now() const;
    qint64 viewSeconds() const;
    std::optional<GuideProgramme> programmeAt(int row, qint64 time) const;
    // The programme is past and the row's channel keeps it.
    bool archived(int row, const GuideProgramme &programme) const;
    void playFrom(int row, const std::optional<GuideProgramme> &programme);

    QString m_category = QStringLiteral("all");
    GuideChannelModel m_channels;
    std::shared_ptr<const TvGuide> m_guide;
    bool m_ownGuide = false;
    std::function<qint64()> m_now;
    QTimer m_clock;
    int m_row = 0;
    qint64 m_time = 0;
    qint64 m_viewStart = 0;
    double m_viewWidth = 1000;
    int m_pageRows = 8;
};

} // namespace vesk::ui
