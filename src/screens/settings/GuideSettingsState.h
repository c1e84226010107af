#pragma once
// The state of the programme guide's settings: the user's guide addresses (added and removed by
// keyboard), one line per source with its state, a refresh, and the live channels no guide covers with
// the guide channels each may be mapped to. Follows the open service's guide as it changes; never waits
// for it.

#include "base/state/ViewModel.h"

#include <QMetaObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace vesk::ui
{

class GuideSettingsState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Each source as a map: url, line, own (true for the user's addresses, which can be removed).
    Q_PROPERTY(QVariantList sources READ sources NOTIFY sourcesChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY sourcesChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY sourcesChanged)
    // The unmatched live channels as maps: id, name.
    Q_PROPERTY(QVariantList unmatched READ unmatched NOTIFY unmatchedChanged)
    // What the user typed to narrow the guide channels down.
    Q_PROPERTY(QString choiceFilter READ choiceFilter WRITE setChoiceFilter NOTIFY choicesChanged)
    // The guide channels that fit the filter as maps: id, name (at most choiceLimit).
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)

public:
    static constexpr qsizetype choiceLimit = 200;

    explicit GuideSettingsState(QObject *parent = nullptr);

    QVariantList sources() const;
    QString summary() const;
    bool refreshing() const;
    QVariantList unmatched() const { return m_unmatched; }
    QString choiceFilter() const { return m_choiceFilter; }
    void setChoiceFilter(const QString &filter);
    QVariantList choices() const;
    // The settings row's value for `state`.
    static QString summaryOf(const AppState &state);

    // Adds a guide address of the user's; false (nothing changes) for an empty or repeated one, or an
    // address that is not http(s).
    Q_INVOKABLE bool addUrl(const QString &url);
    Q_INVOKABLE void removeUrl(const QString &url);
    // Downloads every source again.
    Q_INVOKABLE void refreshGuides();
    // Maps a live channel to a guide channel (an empty id forgets its mapping).
    Q_INVOKABLE void mapChannel(qint64 liveId, const QString &guideId);

signals:
    void sourcesChanged();
    void unmatchedChanged();
    void choicesChanged();

private:
    void appStateReplaced(AppState *previous) override;
    void refresh() override;
    void guideMoved();

    QMetaObject::Connection m_sourcesConnection;
    std::shared_ptr<const TvGuide> m_guide;
    QVariantList m_unmatched;
    QString m_choiceFilter;
};

} // namespace vesk::ui
