#pragma once
// The list window: the saved spreads of the list file, filtered by kind, browsed, laid out
// again, edited, deleted and restored.

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QTableView>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "core/journal/listfile.h"
#include "core/journal/journal.h"
#include "core/journal/cardstats.h"
#include "core/journal/linesearch.h"

class FindBar;
#include <functional>

struct SpreadState;

class KeyPreview;
class QKeyEvent;
class QAction;
class QMenu;
class QFileSystemWatcher;
class QTimer;
class SavedLinesModel;
class CardStatsWindow;

class JournalWindow : public QWidget {
    Q_OBJECT
public:
    JournalWindow(SpreadState& state, JournalStore& store, QWidget* parent = nullptr);

    // The window's controls, for the program's wiring and the tests.
    QPushButton* clearListButton() const { ensureBuilt(); return clearListButton_; }
    QLabel* countLabel() const { ensureBuilt(); return countLabel_; }
    QLabel* lineLabel() const { ensureBuilt(); return lineLabel_; }
    QPushButton* copyListButton() const { ensureBuilt(); return copyListButton_; }
    QTableView* listView() const { ensureBuilt(); return listView_; }
    QPushButton* deleteSelectionButton() const { ensureBuilt(); return deleteSelectionButton_; }
    QPushButton* restoreButton() const { ensureBuilt(); return restoreButton_; }
    QPushButton* editRemarkButton() const { ensureBuilt(); return editRemarkButton_; }
    QPushButton* layOutButton() const { ensureBuilt(); return layOutButton_; }
    QPushButton* closeListButton() const { ensureBuilt(); return closeListButton_; }
    QCheckBox* showThreeBox() const { ensureBuilt(); return showThreeBox_; }
    QCheckBox* showFiveBox() const { ensureBuilt(); return showFiveBox_; }
    QCheckBox* showNineBox() const { ensureBuilt(); return showNineBox_; }
    int totalCount() const { return totalCount_; }
    int lineNo() const { return lineNo_; }

    // "Zoek:", under the list while a search is open (Ctrl+F).
    FindBar* findBar() const { ensureBuilt(); return findBar_; }

    // A hidden window builds its controls and its list when it is first shown or used: every
    // accessor and operation calls this first. The window itself (its title, place and size),
    // its actions and its watch on the list file are there from the start.
    void ensureBuilt() const;
    void setVisible(bool visible) override;

    // Shows the window with all lines of the list file, the last line current.
    void showSavedList();
    // The same for a list just written to the list file: what it holds needs no second read.
    void showSavedList(const ListText& written, const FileStamp& stamp);
    // What a save does to a list on screen: showSavedList with the list just written (or read
    // again when there is none), keeping the search the user typed.
    void showAfterSave(const ListText* written, const FileStamp& stamp);
    // Reloads the list from the file, narrowed to the checked kinds.
    void fillSavedList();
    // Sets the three kind filters in the order three, five, nine; each change runs
    // fillSavedList. Callers then run fillSavedList once more themselves.
    void setKinds(bool three, bool five, bool nine);
    // setKinds, then fillSavedList once more: what a card window does when it is shown, and
    // after a save while the list is on screen.
    void narrowToKinds(bool three, bool five, bool nine);
    // showSavedList, then narrowToKinds: the windows' "Open Lijst" buttons and end keys.
    void openWithKinds(bool three, bool five, bool nine);
    // Lays the spread of the line at the current line + offset (-1, 0, +1) out in the windows
    // it belongs to.
    void applySavedSpread(int offset);
    // Sets lineNo_ to the last line of the list file equal to the current line; false when
    // there is none (and lineNo_ keeps its value).
    bool findLineInFile();
    // Puts the list just written to the list file into the list box, whatever the filters
    // show (after a save).
    void reloadList(const ListText& list, const FileStamp& stamp);
    // Shows the list file anew when another copy of the program (or another program) changed
    // it, keeping the current line and the selection where those lines still are.
    void followFile();

    // The list as it stands: its lines, the current line's place (-1 for none), the places
    // of the selected lines in order.
    QStringList lines() const;
    int lineCount() const;
    int currentPlace() const;
    QList<int> selectedPlaces() const;
    // From the program: makes a line current and the only selected one / current only.
    void selectPlace(int place);
    void makeCurrent(int place);

    // Lays one saved line out in the windows it belongs to; false when a field is not a number
    // (the message is shown, and what was laid out before it stays). Set by the program's wiring.
    void setLayOut(std::function<bool(const QString& line)> layOut) { layOut_ = std::move(layOut); }

    // The controls' operations.
    void clearList();
    void deleteSelection();
    void editRemark();
    void restoreBackup();
    void copyList();
    void layOutChosen();
    void closeList();
    void listClicked();
    void listDoubleClicked();
    void listKeyPressed(int key);

    // The find bar (Ctrl+F): it narrows the lines the kind filters allow to those that match
    // what is typed, like a narrowing by kind. Closing it (or Escape in it) shows the list as
    // before the search. Showing the whole list (showSavedList) ends a search.
    void openFind();
    void closeFind();
    bool searching() const { return query_.kind != LineQuery::Kind::None; }
    // The lines the list shows now, kinds and search applied.
    const ListLines& shownLines() const;
    // The card statistics of the lines shown (Ctrl+I); created when first asked for.
    void showStatistics();
    CardStatsWindow* statistics() const;
    // What the statistics count: the kinds shown and the search typed.
    StatsScope statisticsScope() const;

    // The window's actions ("Zoeken…" Ctrl+F, "Kaartstatistiek…" Ctrl+I, the list's operations)
    // are its actions() list; the list's menu (right click, the Menu key) shows them all,
    // actions added later included. listMenu() makes that menu, to be shown and deleted on close.
    QMenu* listMenu();
    QAction* findAction() const { return findAction_; }
    QAction* statisticsAction() const { return statisticsAction_; }
    // Lays one line out as a double-click in the list does (from the statistics window).
    void layOutLine(const QString& line);

signals:
    // A saved line is about to be laid out (the nine-card window leaves Zirna order).
    void layOutStarting();
    // The lines shown changed: loaded, narrowed, searched or edited.
    void shownLinesChanged();
    // Something changed in the list's folder (a new file beside it, the list replaced), also
    // while the window is hidden: the program looks for conflict copies then.
    void folderChanged();
    // "Lijst samenvoegen…": another journal file to join into the list.
    void mergeFileRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void addListActions();
    void addListMenu();
    void showListMenu(const QPoint& globalPos);
    bool allKinds() const;
    // A key in the find field that browses or lays out the lines found; false for the field's own.
    bool findFieldKey(QKeyEvent* key);
    void focusList();
    void showSavedListOf(const ListText* written, const FileStamp& stamp, bool keepSearch = false);
    // Watches the list file and its folder (a replace makes a new file).
    void watchFile();
    // fillSavedList's work. A hidden window postpones it until it is shown or its list is
    // used: ensureFilled then runs the postponed fill.
    void fillNow();
    void ensureFilled() const;
    // The list box shows all of source, or the given lines.
    void showAll(const ListText& source);
    void showPart(const ListLines& shown);
    void showCount();
    // The box shows lines, or while searching the matching ones among them.
    void setShown(const ListLines& lines);
    // Forgets the folded remarks and the cards read for a search: they belong to the list it
    // narrowed, and the next search reads its own.
    void dropSearchTables();
    void applySearch();
    // The open statistics count the lines shown.
    void updateStatistics();
    void showSearched();
    // The count label for the lines the kinds allow; while searching it shows the lines found.
    void setCountLabel(const QString& unsearched);
    // "Regel: N" in the line label.
    void setLineLabel(int lineNo);

    // The line an operation acts on: the current line when it is selected; otherwise the
    // selected line nearest to it, which becomes current; -1 when none is selected.
    int chosenPlace();
    // Finds the chosen line in the list file by its text and occurrence, shows the whole file
    // as read and selects it there; false when it is not in the file (or none is chosen).
    bool showChosenInFile(ChosenLine* chosen);

    // Selects exactly these places (ascending), from the program.
    void selectPlaces(const QList<qsizetype>& places);
    // Shows a changed list after one of the window's own changes.
    void showChanged(const ListText& list, const FileStamp& stamp);

    // The file's lines as last read or written whole, and the version of the file they are:
    // a fill or a show of a file that has not changed since takes them instead of reading and
    // decoding a journal of a million lines again.
    void rememberFile(const ListLines& lines, const FileStamp& stamp);

    SpreadState& state_;
    JournalStore& store_;  // every change of the list file goes through it
    std::function<bool(const QString&)> layOut_;
    SavedLinesModel* model_ = nullptr;
    QFileSystemWatcher* watcher_;
    QTimer* follow_;
    FileStamp shownStamp_;  // the list file the box was last filled from
    ListLines fileLines_;
    FileStamp fileLinesStamp_;
    bool built_ = true;     // false until the controls are built (ensureBuilt)
    std::array<bool, 3> kindsBeforeBuilt_ = {true, true, true};  // three, five, nine
    bool busy_ = false;     // one of the window's own changes is under way
    KeyPreview* keys_ = nullptr;
    bool quietFill_ = false;     // inner fillSavedList runs report no read failure
    bool programSelect_ = false;  // selection changes from the program are no clicks
    bool fillPending_ = false;    // a fillSavedList of the hidden window still to be run
    // While searching: the lines the kinds allow, and what the count label said of them.
    LineQuery query_;
    ListLines base_;
    // The remarks of base_ folded, made when first searched for text.
    std::optional<FoldedRemarks> remarks_;
    std::optional<LineCards> lineCards_;
    // While the list shows what a search found: its places among base_.
    std::optional<QList<qsizetype>> searchPlaces_;
    bool typingSearch_ = false;  // the list changes with a keystroke in the find field
    QTimer* statsFollow_ = nullptr;        // counts the figures of a search once the typing pauses
    QString baseLabel_;
    QPointer<CardStatsWindow> stats_;
    QAction* findAction_ = nullptr;
    QAction* statisticsAction_ = nullptr;

private:
    FindBar* findBar_ = nullptr;
    QPushButton* clearListButton_ = nullptr;  // "Wis Lijst"
    QLabel* countLabel_ = nullptr;  // the count
    QLabel* lineLabel_ = nullptr;  // "Regel: " + line number
    QPushButton* copyListButton_ = nullptr;  // "Kopieer Lijst"
    QTableView* listView_ = nullptr;  // the lines: one column, no headers, a multi-select list box
    QPushButton* deleteSelectionButton_ = nullptr;  // "Wis Selectie"
    QPushButton* restoreButton_ = nullptr;  // "Herstel"
    QPushButton* editRemarkButton_ = nullptr;  // "Bewerk Opm."
    QPushButton* layOutButton_ = nullptr;  // "Kies Legging"
    QPushButton* closeListButton_ = nullptr;  // "&Sluit"
    QCheckBox* showThreeBox_ = nullptr;  // "Toon 3-Legging"
    QCheckBox* showFiveBox_ = nullptr;  // "Toon 5-Legging"
    QCheckBox* showNineBox_ = nullptr;  // "Toon 9-Legging"
    int totalCount_ = 0;
    int fileTotal_ = 0;  // the lines of the file as the last fill read it
    int lineNo_ = 0;
};
