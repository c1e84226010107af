pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base
import Vesk.Screens

// The programme guide: the channels of the live list's entry down, time across, a now line, a day
// strip. The keys go to the state's key table; Escape goes back, to where the guide was opened from.
PageBackground {
    id: screen

    // The live list's entry the guide shows: "all", "fav", "recent" or a category id.
    property string category: "all"
    readonly property real channelColumn: 240
    readonly property real rowHeight: 64

    objectName: "guideScreen"

    GuideScreenState {
        id: guide
        appState: AppState
        category: screen.category
        onDetailsRequested: details.open()
    }

    Component.onCompleted: Qt.callLater(() => rows.forceActiveFocus())

    BackKey {
        id: page

        anchors.fill: parent

        SectionHeader {
            id: header

            width: parent.width
            icon: "time"
            title: "TV guide"
            subtitle: guide.hasGuide ? "" : "No TV guide for these channels yet"

            VButton {
                objectName: "guideNowButton"
                label: "Now"
                icon: "time"
                onTap: {
                    guide.jumpToNow()
                    rows.forceActiveFocus()
                }
            }
        }

        GuideDayStrip {
            id: dayStrip

            anchors.top: header.bottom
            x: screen.channelColumn
            width: parent.width - screen.channelColumn - 24
            days: guide.days
            onChosen: index => {
                guide.showDay(index)
                rows.forceActiveFocus()
            }
        }

        GuideRuler {
            id: ruler

            anchors.top: dayStrip.bottom
            anchors.topMargin: 8
            x: screen.channelColumn
            width: timeArea.width
            marks: guide.ruler
        }

        Item {
            id: timeArea

            anchors.top: ruler.bottom
            anchors.bottom: parent.bottom
            x: screen.channelColumn
            width: parent.width - screen.channelColumn - 24
            onWidthChanged: guide.setViewport(width, Math.max(1, Math.floor(height / screen.rowHeight)))
            onHeightChanged: guide.setViewport(width, Math.max(1, Math.floor(height / screen.rowHeight)))
        }

        ListView {
            id: rows

            objectName: "guideRows"
            anchors.top: timeArea.top
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: parent.width - 24
            clip: true
            focus: true
            model: guide.channels
            currentIndex: guide.cursorRow
            keyNavigationEnabled: false
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

            Keys.onPressed: event => {
                if (guide.key(event.key, event.modifiers))
                    event.accepted = true
            }

            delegate: GuideRow {
                width: rows.width
                height: screen.rowHeight
                state: guide
                labelWidth: screen.channelColumn
            }

            // Shift and the wheel: time across; the wheel alone scrolls the channels.
            WheelHandler {
                acceptedModifiers: Qt.ShiftModifier
                onWheel: event => guide.scrollTime(-(event.angleDelta.y || event.angleDelta.x) * 2)
            }
        }

        Rectangle {
            objectName: "guideNowLine"
            visible: guide.nowX >= 0
            x: screen.channelColumn + guide.nowX - 1
            y: ruler.y
            width: 2
            height: rows.y + rows.height - ruler.y
            color: Theme.primary
        }
    }

    ProgrammeDetails {
        id: details

        programme: guide.selected
        onClosed: rows.forceActiveFocus()
    }
}
