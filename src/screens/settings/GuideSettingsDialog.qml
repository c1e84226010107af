pragma ComponentBehavior: Bound
import QtQuick
import Vesk.Base
import Vesk.Screens

// The programme guide's settings: an address field (Enter adds it), the sources with their state
// (Delete removes one of the user's own), "Refresh guides", and the channels no guide covers: Enter on
// one lists the guide channels, typing narrows them down, Enter maps it. Escape closes.
VDialog {
    id: dialog

    objectName: "guideSettingsDialog"
    title: "Programme guide"
    focus: true

    // The unmatched channel being mapped; -1 while none.
    property real mappingChannel: -1

    onOpened: addressField.forceActiveFocus()
    onClosed: mappingChannel = -1

    GuideSettingsState {
        id: guide
        appState: AppState
    }

    Column {
        width: 720
        spacing: Theme.spacingL

        VTextField {
            id: addressField
            objectName: "guideAddressField"
            width: parent.width
            label: "Add a guide address (XMLTV, http or https)"
            Keys.onReturnPressed: addAddress()
            Keys.onEnterPressed: addAddress()

            function addAddress() {
                if (guide.addUrl(text))
                    text = ""
            }
            KeyNavigation.down: sourceList.count > 0 ? sourceList : refreshButton
        }

        ListView {
            id: sourceList
            objectName: "guideSourceList"
            width: parent.width
            height: Math.min(count, 4) * 40
            spacing: 6
            clip: true
            model: guide.sources
            currentIndex: 0

            Keys.onUpPressed: event => {
                if (currentIndex <= 0)
                    addressField.forceActiveFocus()
                else
                    event.accepted = false
            }
            Keys.onDownPressed: event => {
                if (currentIndex >= count - 1)
                    refreshButton.forceActiveFocus()
                else
                    event.accepted = false
            }
            Keys.onDeletePressed: {
                const source = guide.sources[currentIndex]
                if (source && source.own)
                    guide.removeUrl(source.url)
            }

            delegate: GuideListRow {
                required property int index
                required property var modelData
                objectName: "guideSource" + index
                width: sourceList.width
                text: modelData.line + (modelData.own ? "  ·  Delete removes it" : "")
                failed: modelData.line.startsWith("The programme guide at")
                current: sourceList.activeFocus && sourceList.currentIndex === index
            }
        }

        VButton {
            id: refreshButton
            objectName: "guideRefreshButton"
            label: guide.refreshing ? "Refreshing…" : "Refresh guides"
            icon: "refresh"
            onTap: guide.refreshGuides()
            KeyNavigation.up: sourceList.count > 0 ? sourceList : addressField
            KeyNavigation.down: unmatchedList.count > 0 ? unmatchedList : null
        }

        VText {
            text: unmatchedList.count > 0 ? "Channels without a guide (Enter to choose theirs)" : "Every channel has a guide"
            color: Theme.grey
            size: 13.5
        }

        ListView {
            id: unmatchedList
            objectName: "guideUnmatchedList"
            visible: dialog.mappingChannel < 0
            width: parent.width
            height: visible ? Math.min(count, 5) * 40 : 0
            spacing: 6
            clip: true
            model: guide.unmatched
            currentIndex: 0

            Keys.onUpPressed: event => {
                if (currentIndex <= 0)
                    refreshButton.forceActiveFocus()
                else
                    event.accepted = false
            }
            Keys.onReturnPressed: beginMapping()
            Keys.onEnterPressed: beginMapping()

            function beginMapping() {
                const channel = guide.unmatched[currentIndex]
                if (!channel)
                    return
                dialog.mappingChannel = channel.id
                guide.choiceFilter = ""
                filterField.forceActiveFocus()
            }

            delegate: GuideListRow {
                required property int index
                required property var modelData
                objectName: "guideUnmatched" + index
                width: unmatchedList.width
                text: modelData.name
                current: unmatchedList.activeFocus && unmatchedList.currentIndex === index
            }
        }

        VTextField {
            id: filterField
            objectName: "guideChoiceFilter"
            visible: dialog.mappingChannel >= 0
            width: parent.width
            label: "Guide channel for this channel (type to narrow down)"
            onTextChanged: guide.choiceFilter = text
            KeyNavigation.down: choiceList
            Keys.onEscapePressed: dialog.endMapping()
        }

        ListView {
            id: choiceList
            objectName: "guideChoiceList"
            visible: dialog.mappingChannel >= 0
            width: parent.width
            height: visible ? 5 * 40 : 0
            spacing: 6
            clip: true
            model: guide.choices
            currentIndex: 0

            Keys.onUpPressed: event => {
                if (currentIndex <= 0)
                    filterField.forceActiveFocus()
                else
                    event.accepted = false
            }
            Keys.onReturnPressed: choose()
            Keys.onEnterPressed: choose()

            function choose() {
                const choice = guide.choices[currentIndex]
                if (choice)
                    guide.mapChannel(dialog.mappingChannel, choice.id)
                dialog.endMapping()
            }
            Keys.onEscapePressed: dialog.endMapping()

            delegate: GuideListRow {
                required property int index
                required property var modelData
                objectName: "guideChoice" + index
                width: choiceList.width
                text: modelData.name + "  (" + modelData.id + ")"
                current: choiceList.activeFocus && choiceList.currentIndex === index
            }
        }
    }

    function endMapping() {
        mappingChannel = -1
        filterField.text = ""
        if (unmatchedList.count > 0)
            unmatchedList.forceActiveFocus()
        else
            refreshButton.forceActiveFocus()
    }
}
