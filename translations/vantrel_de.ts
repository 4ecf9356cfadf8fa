<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>vantrel::ui::CollectionChart</name>
    <message>
        <source>Distinct plays against plays made</source>
        <translation>Verschiedene Spiele über gemachten Spielen</translation>
    </message>
    <message>
        <source>Plays made</source>
        <translation>Gemachte Spiele</translation>
    </message>
    <message>
        <source>Found</source>
        <extracomment>The curve of the distinct plays the search has found.</extracomment>
        <translation>Gefunden</translation>
    </message>
    <message>
        <source>Expected</source>
        <extracomment>The curve the chances of the plays predict.</extracomment>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>Distinct plays missing</source>
        <extracomment>The vertical axis of the chart: the distinct plays not found yet.</extracomment>
        <translation>Fehlende verschiedene Spiele</translation>
    </message>
</context>
<context>
    <name>vantrel::ui::Texts</name>
    <message>
        <source>Vantrel</source>
        <translation>Vantrel</translation>
    </message>
    <message>
        <source>Vantrel **</source>
        <extracomment>The title while the sequential search runs: the marks come and go as its odometer turns.</extracomment>
        <translation>Vantrel **</translation>
    </message>
    <message>
        <source>Initializing jump list...</source>
        <translation>Sprungliste wird erstellt...</translation>
    </message>
    <message>
        <source>Initializing start rotationals list...</source>
        <translation>Startdrehungen werden erstellt...</translation>
    </message>
    <message>
        <source>Initializing rotationals list...</source>
        <translation>Drehungen werden erstellt...</translation>
    </message>
    <message>
        <source>Vantrel (%1)</source>
        <extracomment>The title of the minimized random window: the number of plays recorded.</extracomment>
        <translation>Vantrel (%1)</translation>
    </message>
    <message>
        <source>No more plays!</source>
        <translation>Keine weiteren Spiele!</translation>
    </message>
    <message>
        <source>Start &amp;Random</source>
        <translation>&amp;Zufallssuche</translation>
    </message>
    <message>
        <source>Start &amp;Sequential</source>
        <translation>&amp;Sequenzielle Suche</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Number with</source>
        <extracomment>Stands left of the counts by pegs left: &quot;Number with&quot; / &quot;1 left: 5&quot;.</extracomment>
        <translation>Anzahl mit</translation>
    </message>
    <message>
        <source>Sequential</source>
        <extracomment>The name of the search, beside the Stop button of its window.</extracomment>
        <translation>Sequenziell</translation>
    </message>
    <message>
        <source>Random</source>
        <extracomment>The name of the search, beside the Stop button of its window.</extracomment>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Prev</source>
        <extracomment>The replay&apos;s step back: the previous move.</extracomment>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <extracomment>The replay&apos;s step forward: the next move.</extracomment>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Move #%1</source>
        <extracomment>The number of moves the board shows of the play being replayed.</extracomment>
        <translation>Zug #%1</translation>
    </message>
    <message>
        <source>Play #</source>
        <extracomment>The list&apos;s column of play numbers.</extracomment>
        <translation>Spiel #</translation>
    </message>
    <message>
        <source>Pegs Left</source>
        <extracomment>The list&apos;s column of the pegs a play leaves on the board.</extracomment>
        <translation>Stifte übrig</translation>
    </message>
    <message>
        <source>Plays</source>
        <extracomment>The list of plays, as assistive technology names it.</extracomment>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Hole %1</source>
        <extracomment>A hole of the board, as assistive technology names it.</extracomment>
        <translation>Loch %1</translation>
    </message>
    <message>
        <source>Number tried: %1</source>
        <extracomment>The number of plays recorded.</extracomment>
        <translation>Erfasst: %1</translation>
    </message>
    <message>
        <source>1 left: %1</source>
        <translation>1 übrig: %1</translation>
    </message>
    <message>
        <source>2 left: %1</source>
        <translation>2 übrig: %1</translation>
    </message>
    <message>
        <source>3 left: %1</source>
        <translation>3 übrig: %1</translation>
    </message>
    <message>
        <source>4 or more left: %1</source>
        <translation>4 oder mehr: %1</translation>
    </message>
    <message>
        <source>%1 tries</source>
        <extracomment>A count of tries, its digits grouped; for none the count is empty and only the word shows.</extracomment>
        <translation>%1 Versuche</translation>
    </message>
    <message>
        <source>%1 tries/sec</source>
        <translation>%1 Versuche/s</translation>
    </message>
    <message>
        <source>%1 second(s)</source>
        <translation>%1 Sekunde(n)</translation>
    </message>
    <message>
        <source>%1 day(s) %2</source>
        <extracomment>Whole days run, then the hours, minutes and seconds as H:MM:SS.</extracomment>
        <translation>%1 Tag(e) %2</translation>
    </message>
    <message>
        <source>All %1 distinct plays found</source>
        <translation>Alle %1 verschiedenen Spiele gefunden</translation>
    </message>
    <message>
        <source>All %1 plays that leave one peg found</source>
        <translation>Alle %1 Spiele mit einem übrigen Stift gefunden</translation>
    </message>
    <message>
        <source>All %1 plays that leave two pegs found</source>
        <translation>Alle %1 Spiele mit zwei übrigen Stiften gefunden</translation>
    </message>
    <message>
        <source>All %1 plays that leave three pegs found</source>
        <translation>Alle %1 Spiele mit drei übrigen Stiften gefunden</translation>
    </message>
    <message>
        <source>All %1 plays that leave four or more pegs found</source>
        <translation>Alle %1 Spiele mit vier oder mehr übrigen Stiften gefunden</translation>
    </message>
    <message>
        <source>%1 of %2 distinct plays (%3 %)</source>
        <extracomment>Found of all distinct plays, and the share found in per cent.</extracomment>
        <translation>%1 von %2 verschiedenen Spielen (%3 %)</translation>
    </message>
    <message>
        <source>%1 of %2 plays that leave one peg (%3 %)</source>
        <translation>%1 von %2 Spielen mit einem übrigen Stift (%3 %)</translation>
    </message>
    <message>
        <source>%1 of %2 plays that leave two pegs (%3 %)</source>
        <translation>%1 von %2 Spielen mit zwei übrigen Stiften (%3 %)</translation>
    </message>
    <message>
        <source>%1 of %2 plays that leave three pegs (%3 %)</source>
        <translation>%1 von %2 Spielen mit drei übrigen Stiften (%3 %)</translation>
    </message>
    <message>
        <source>%1 of %2 plays that leave four or more pegs (%3 %)</source>
        <translation>%1 von %2 Spielen mit vier oder mehr übrigen Stiften (%3 %)</translation>
    </message>
    <message>
        <source>&amp;Copy Play</source>
        <translation>Spiel &amp;kopieren</translation>
    </message>
    <message>
        <source>Save Plays &amp;As…</source>
        <translation>Spiele speichern &amp;unter…</translation>
    </message>
    <message>
        <source>Save Plays As</source>
        <translation>Spiele speichern unter</translation>
    </message>
    <message>
        <source>plays.csv</source>
        <comment>the file name offered</comment>
        <translation>spiele.csv</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message numerus="yes">
        <source>Saving %Ln plays…</source>
        <translation>
            <numerusform>%Ln Spiel wird gespeichert…</numerusform>
            <numerusform>%Ln Spiele werden gespeichert…</numerusform>
        </translation>
    </message>
    <message>
        <source>The plays could not be saved to %1.</source>
        <translation>Die Spiele konnten nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Every play has been found!</source>
        <extracomment>The random search has found every distinct play there is, and has ended.</extracomment>
        <translation>Alle Spiele sind gefunden!</translation>
    </message>
    <message>
        <source>The search has stopped because of an error: %1
The plays found so far are kept.</source>
        <extracomment>%1 is the failure as the program&apos;s engine names it, in English (such as std::bad_alloc).</extracomment>
        <translation>Die Suche wurde wegen eines Fehlers angehalten: %1
Die bisher gefundenen Spiele bleiben erhalten.</translation>
    </message>
    <message>
        <source>Explores the 15-hole triangular peg-jumping puzzle: a sequential and a random search, each in a window of its own.</source>
        <translation>Erkundet das dreieckige Sprungspiel mit 15 Löchern: eine sequenzielle Suche und eine Zufallssuche, jede in einem eigenen Fenster.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation>Die Optionen zeigt &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>The window system plugin, such as xcb, wayland or offscreen.</source>
        <translation>Das Fenstersystem-Plugin, etwa xcb, wayland oder offscreen.</translation>
    </message>
    <message>
        <source>Where to look for window system plugins.</source>
        <translation>Wo nach Fenstersystem-Plugins gesucht wird.</translation>
    </message>
    <message>
        <source>The platform theme, such as gtk3.</source>
        <translation>Das Plattform-Design, etwa gtk3.</translation>
    </message>
    <message>
        <source>An extra plugin to load, such as an input device&apos;s.</source>
        <translation>Ein zusätzlich zu ladendes Plugin, etwa für ein Eingabegerät.</translation>
    </message>
    <message>
        <source>The first window&apos;s place and size.</source>
        <translation>Ort und Größe des ersten Fensters.</translation>
    </message>
    <message>
        <source>The windows&apos; icon.</source>
        <translation>Das Symbol der Fenster.</translation>
    </message>
    <message>
        <source>The first window&apos;s title.</source>
        <translation>Der Titel des ersten Fensters.</translation>
    </message>
    <message>
        <source>Lays the windows out right to left.</source>
        <translation>Ordnet die Fenster von rechts nach links an.</translation>
    </message>
    <message>
        <source>The session to restore.</source>
        <translation>Die wiederherzustellende Sitzung.</translation>
    </message>
    <message>
        <source>The X display to use.</source>
        <translation>Die zu verwendende X-Anzeige.</translation>
    </message>
    <message>
        <source>The first window&apos;s place and size (X11).</source>
        <translation>Ort und Größe des ersten Fensters (X11).</translation>
    </message>
    <message>
        <source>The X11 resource name.</source>
        <translation>Der X11-Ressourcenname.</translation>
    </message>
    <message>
        <source>The widget style, such as Fusion.</source>
        <translation>Der Stil der Bedienelemente, etwa Fusion.</translation>
    </message>
    <message>
        <source>A style sheet to apply.</source>
        <translation>Eine anzuwendende Stilvorlage.</translation>
    </message>
    <message>
        <source>Reports at the end how many widgets were made.</source>
        <translation>Meldet am Ende, wie viele Bedienelemente erzeugt wurden.</translation>
    </message>
    <message>
        <source>Where a QML debugger connects.</source>
        <translation>Wo sich ein QML-Debugger verbindet.</translation>
    </message>
    <message>
        <source>Never grabs the mouse or keyboard (X11).</source>
        <translation>Greift nie Maus oder Tastatur ab (X11).</translation>
    </message>
    <message>
        <source>Grabs the mouse and keyboard even under a debugger (X11).</source>
        <translation>Greift Maus und Tastatur auch unter einem Debugger ab (X11).</translation>
    </message>
    <message>
        <source>Talks to the X server synchronously (X11).</source>
        <translation>Spricht synchron mit dem X-Server (X11).</translation>
    </message>
    <message numerus="yes">
        <source>Saving %Ln plays…
%1 ends when they are saved.</source>
        <translation>
            <numerusform>%Ln Spiel wird gespeichert…
%1 endet, sobald es gespeichert ist.</numerusform>
            <numerusform>%Ln Spiele werden gespeichert…
%1 endet, sobald sie gespeichert sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>Move %1 of %2 (play %3)</source>
        <extracomment>The move number&apos;s tool tip: the moves the board shows of all the moves of the play replayed.</extracomment>
        <translation>Zug %1 von %2 (Spiel %3)</translation>
    </message>
    <message>
        <source>Save &amp;Shown Plays As…</source>
        <translation>&amp;Gezeigte Spiele speichern unter…</translation>
    </message>
    <message>
        <source>Move %1 of %2: %3 (play %4)</source>
        <extracomment>%3 is the move just shown as the holes it jumps from, over and to, such as 4-2-1.</extracomment>
        <translation>Zug %1 von %2: %3 (Spiel %4)</translation>
    </message>
    <message>
        <source>Save Shown Plays As</source>
        <translation>Gezeigte Spiele speichern unter</translation>
    </message>
    <message>
        <source>%1-left</source>
        <comment>file name</comment>
        <extracomment>In the file name offered for the shown plays: the pegs left that the filter asks for.</extracomment>
        <translation>%1-übrig</translation>
    </message>
    <message>
        <source>4-or-more-left</source>
        <comment>file name</comment>
        <translation>4-oder-mehr-übrig</translation>
    </message>
    <message>
        <source>start-%1</source>
        <comment>file name</comment>
        <translation>start-%1</translation>
    </message>
    <message>
        <source>ends-at-start</source>
        <comment>file name</comment>
        <extracomment>In the file name offered: the last peg stands in the start hole.</extracomment>
        <translation>endet-am-start</translation>
    </message>
    <message>
        <source>last-%1</source>
        <comment>file name</comment>
        <translation>letzter-%1</translation>
    </message>
    <message>
        <source>plays-%1.csv</source>
        <comment>the file name offered for the shown plays</comment>
        <extracomment>The file name offered for the plays a filter shows; %1 says the filter, such as 1-left-start-1.</extracomment>
        <translation>spiele-%1.csv</translation>
    </message>
    <message>
        <source>A file of plays the program saved: the random window opens with them.</source>
        <translation>Eine Datei mit Spielen, die das Programm gespeichert hat: Das Zufallsfenster öffnet sich mit ihnen.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;: the program takes one file of plays at most.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;: Das Programm nimmt höchstens eine Datei mit Spielen.</translation>
    </message>
    <message>
        <source>cannot open display</source>
        <translation>Anzeige kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot open display %1</source>
        <translation>Anzeige %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>There was not enough memory to write the file. The plays are still in the window.</source>
        <translation>Der Arbeitsspeicher reichte nicht, um die Datei zu schreiben. Die Spiele sind noch im Fenster.</translation>
    </message>
    <message>
        <source>&amp;Open Plays…</source>
        <translation>Spiele &amp;öffnen…</translation>
    </message>
    <message>
        <source>Open Plays</source>
        <translation>Spiele öffnen</translation>
    </message>
    <message>
        <source>Opening and checking the plays…</source>
        <translation>Die Spiele werden geöffnet und geprüft…</translation>
    </message>
    <message numerus="yes">
        <source>Adding %Ln plays…</source>
        <translation>
            <numerusform>%Ln Spiel wird hinzugefügt…</numerusform>
            <numerusform>%Ln Spiele werden hinzugefügt…</numerusform>
        </translation>
    </message>
    <message>
        <source>The plays of %1 could not be opened.</source>
        <translation>Die Spiele aus %1 konnten nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>Line %1: the file is not one of saved plays; its first line is not their header.</source>
        <translation>Zeile %1: Die Datei enthält keine gespeicherten Spiele; ihre erste Zeile ist nicht deren Kopfzeile.</translation>
    </message>
    <message>
        <source>Line %1: the line is longer than any play&apos;s.</source>
        <translation>Zeile %1: Die Zeile ist länger als die jedes Spiels.</translation>
    </message>
    <message>
        <source>Line %1: the line has no end; the file seems cut short.</source>
        <translation>Zeile %1: Die Zeile hat kein Ende; die Datei scheint abgeschnitten.</translation>
    </message>
    <message>
        <source>Line %1: %2 fields where the header has %3 columns.</source>
        <extracomment>%2: the fields of the line, %3: the columns of the header.</extracomment>
        <translation>Zeile %1: %2 Felder, wo die Kopfzeile %3 Spalten hat.</translation>
    </message>
    <message>
        <source>Line %1, column %2: not a number.</source>
        <translation>Zeile %1, Spalte %2: keine Zahl.</translation>
    </message>
    <message>
        <source>Line %1, column %2: the play number is not above the one before, %3.</source>
        <translation>Zeile %1, Spalte %2: Die Spielnummer ist nicht größer als die vorige, %3.</translation>
    </message>
    <message>
        <source>Line %1, column %2: not a hole from 1 to 15.</source>
        <translation>Zeile %1, Spalte %2: kein Loch von 1 bis 15.</translation>
    </message>
    <message>
        <source>Line %1, column %2: not a jump number from 0 to 36.</source>
        <translation>Zeile %1, Spalte %2: keine Sprungnummer von 0 bis 36.</translation>
    </message>
    <message>
        <source>Line %1, column %2: a move after the play&apos;s last move.</source>
        <translation>Zeile %1, Spalte %2: ein Zug nach dem letzten Zug des Spiels.</translation>
    </message>
    <message>
        <source>Line %1, column %2: jump %3 is not possible at that point of the play.</source>
        <translation>Zeile %1, Spalte %2: Sprung %3 ist an dieser Stelle des Spiels nicht möglich.</translation>
    </message>
    <message>
        <source>Line %1: the play ends where a jump is still possible.</source>
        <translation>Zeile %1: Das Spiel endet, wo noch ein Sprung möglich ist.</translation>
    </message>
    <message numerus="yes">
        <source>Line %1, column %2: the moves leave %n pegs.</source>
        <translation>
            <numerusform>Zeile %1, Spalte %2: Die Züge lassen %n Stift übrig.</numerusform>
            <numerusform>Zeile %1, Spalte %2: Die Züge lassen %n Stifte übrig.</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1, column %2: not the holes of the move.</source>
        <translation>Zeile %1, Spalte %2: nicht die Löcher des Zugs.</translation>
    </message>
    <message>
        <source>Line %1, column %2: not where the moves leave the last peg.</source>
        <translation>Zeile %1, Spalte %2: nicht dort, wo die Züge den letzten Stift lassen.</translation>
    </message>
    <message>
        <source>Line %1: the same play as line %2, up to rotation.</source>
        <translation>Zeile %1: dasselbe Spiel wie Zeile %2, bis auf eine Drehung.</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>Die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>There was not enough memory to read the file.</source>
        <translation>Der Arbeitsspeicher reichte nicht, um die Datei zu lesen.</translation>
    </message>
    <message>
        <source>Nothing was added: the window&apos;s plays are as they were.</source>
        <translation>Nichts wurde hinzugefügt: Die Spiele des Fensters sind wie zuvor.</translation>
    </message>
    <message>
        <source>The save stopped on an unexpected error. The plays are still in the window.</source>
        <translation>Das Speichern brach mit einem unerwarteten Fehler ab. Die Spiele sind noch im Fenster.</translation>
    </message>
</context>
<context>
    <name>vantrel::ui::frmEndings</name>
    <message>
        <source>Where One Peg Ends</source>
        <translation>Wo ein Stift endet</translation>
    </message>
    <message>
        <source>The plays that leave one peg, by start hole (rows) and the hole of the last peg (columns): found of those there are, ✓ where every one is found. A play counts in each of its three rotations. Click a cell to show its plays in the list.</source>
        <translation>Die Spiele mit einem übrigen Stift nach Startloch (Zeilen) und dem Loch des letzten Stifts (Spalten): gefunden von denen, die es gibt, ✓ wo jedes gefunden ist. Ein Spiel zählt in jeder seiner drei Drehungen. Ein Klick auf eine Zelle zeigt ihre Spiele in der Liste.</translation>
    </message>
    <message>
        <source>&amp;Where One Peg Ends…</source>
        <translation>&amp;Wo ein Stift endet…</translation>
    </message>
    <message>
        <source>From hole %1, no play leaves its last peg in hole %2</source>
        <translation>Von Loch %1 aus endet kein Spiel mit dem letzten Stift in Loch %2</translation>
    </message>
    <message>
        <source>From hole %1, last peg in hole %2: all %3 plays found, complete</source>
        <translation>Von Loch %1, letzter Stift in Loch %2: alle %3 Spiele gefunden, vollständig</translation>
    </message>
    <message>
        <source>From hole %1, last peg in hole %2: %3 of %4 plays found</source>
        <translation>Von Loch %1, letzter Stift in Loch %2: %3 von %4 Spielen gefunden</translation>
    </message>
    <message>
        <source>Start hole %1</source>
        <translation>Startloch %1</translation>
    </message>
    <message>
        <source>Last peg in hole %1</source>
        <translation>Letzter Stift in Loch %1</translation>
    </message>
</context>
<context>
    <name>vantrel::ui::frmFilter</name>
    <message>
        <source>Any</source>
        <comment>any hole</comment>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Filter Plays</source>
        <translation>Spiele filtern</translation>
    </message>
    <message>
        <source>Any</source>
        <comment>any number of pegs</comment>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>4 or more</source>
        <translation>4 oder mehr</translation>
    </message>
    <message>
        <source>Only for plays that leave one peg: the hole it stands in</source>
        <translation>Nur für Spiele mit einem übrigen Stift: das Loch, in dem er steht</translation>
    </message>
    <message>
        <source>&amp;Pegs left:</source>
        <translation>&amp;Stifte übrig:</translation>
    </message>
    <message>
        <source>S&amp;tart hole:</source>
        <translation>Start&amp;loch:</translation>
    </message>
    <message>
        <source>&amp;Last peg in hole:</source>
        <extracomment>The hole where the one peg a play leaves stands.</extracomment>
        <translation>Loch des le&amp;tzten Stifts:</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Filter Plays…</source>
        <translation>Spiele &amp;filtern…</translation>
    </message>
    <message>
        <source>All %1 plays shown</source>
        <translation>Alle %1 Spiele gezeigt</translation>
    </message>
    <message>
        <source>%1 of %2 plays shown</source>
        <extracomment>How many plays the filter shows, of all those listed.</extracomment>
        <translation>%1 von %2 Spielen gezeigt</translation>
    </message>
    <message>
        <source>%1 shown</source>
        <extracomment>Beside the list&apos;s column headers while a filter is set: the plays it shows.</extracomment>
        <translation>%1 gezeigt</translation>
    </message>
    <message>
        <source>Where it began</source>
        <extracomment>A choice of &quot;Last peg in hole:&quot;: the one peg left stands in the hole that was empty at the start.</extracomment>
        <translation>Wo es begann</translation>
    </message>
    <message>
        <source>The start hole is the hole that is empty when the play begins. A play is shown when any of its three rotations matches, and then in that rotation.</source>
        <translation>Das Startloch ist das Loch, das zu Beginn des Spiels leer ist. Ein Spiel wird gezeigt, wenn eine seiner drei Drehungen passt, und dann in dieser Drehung.</translation>
    </message>
</context>
<context>
    <name>vantrel::ui::frmProgress</name>
    <message>
        <source>Collection Progress</source>
        <translation>Sammlungsfortschritt</translation>
    </message>
    <message>
        <source>1 left</source>
        <extracomment>Found of possible: the plays that leave one peg.</extracomment>
        <translation>1 übrig</translation>
    </message>
    <message>
        <source>2 left</source>
        <translation>2 übrig</translation>
    </message>
    <message>
        <source>3 left</source>
        <translation>3 übrig</translation>
    </message>
    <message>
        <source>4 or more left</source>
        <translation>4 oder mehr übrig</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>Found of possible: every distinct play.</extracomment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Distinct plays found of those there are</source>
        <extracomment>Above the bars: how many distinct plays are found of those there are.</extracomment>
        <translation>Gefundene der verschiedenen Spiele, die es gibt</translation>
    </message>
    <message>
        <source>Plays made:</source>
        <extracomment>Every play made, the duplicates too.</extracomment>
        <translation>Gemachte Spiele:</translation>
    </message>
    <message>
        <source>Plays per second:</source>
        <translation>Spiele pro Sekunde:</translation>
    </message>
    <message>
        <source>Plays still expected:</source>
        <extracomment>The plays expected to be made until every distinct play is found.</extracomment>
        <translation>Noch erwartete Spiele:</translation>
    </message>
    <message>
        <source>Time to complete:</source>
        <extracomment>The time those plays take at the current rate.</extracomment>
        <translation>Zeit bis zum Ende:</translation>
    </message>
    <message>
        <source>Collection &amp;Progress…</source>
        <translation>&amp;Sammlungsfortschritt…</translation>
    </message>
    <message>
        <source>less than a second</source>
        <translation>weniger als eine Sekunde</translation>
    </message>
    <message>
        <source>about %1 s</source>
        <extracomment>A time still to go, under a minute.</extracomment>
        <translation>etwa %1 s</translation>
    </message>
    <message>
        <source>about %1 min %2 s</source>
        <translation>etwa %1 min %2 s</translation>
    </message>
    <message>
        <source>about %1 h %2 min</source>
        <translation>etwa %1 h %2 min</translation>
    </message>
    <message>
        <source>about %1 d %2 h</source>
        <translation>etwa %1 d %2 h</translation>
    </message>
    <message>
        <source>%1 of %2 (%3 %)</source>
        <extracomment>Found of possible, and the share found in per cent.</extracomment>
        <translation>%1 von %2 (%3 %)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Complete: every one of the %1 distinct plays has been found.</source>
        <extracomment>The collection&apos;s end: found equals possible in every class.</extracomment>
        <translation>Vollständig: alle %1 verschiedenen Spiele sind gefunden.</translation>
    </message>
    <message>
        <source>The search is setting up.</source>
        <translation>Die Suche wird vorbereitet.</translation>
    </message>
    <message>
        <source>Working out the chances of the plays still missing…</source>
        <translation>Die Chancen der fehlenden Spiele werden berechnet…</translation>
    </message>
    <message>
        <source>about %1</source>
        <extracomment>The plays expected until every distinct play is found, to three significant digits.</extracomment>
        <translation>etwa %1</translation>
    </message>
    <message>
        <source>Expected from the chances of the %1 distinct plays still missing, at the current rate.</source>
        <extracomment>How the estimate is made.</extracomment>
        <translation>Erwartet aus den Chancen der %1 noch fehlenden verschiedenen Spiele, bei der jetzigen Rate.</translation>
    </message>
    <message>
        <source>not while the search is stopped</source>
        <translation>nicht, solange die Suche steht</translation>
    </message>
    <message>
        <source>Expected from the chances of the %1 distinct plays still missing.</source>
        <translation>Erwartet aus den Chancen der %1 noch fehlenden verschiedenen Spiele.</translation>
    </message>
    <message>
        <source>Likely time left:</source>
        <extracomment>The times within which the collection is complete with chances 1 in 10 and 9 in 10.</extracomment>
        <translation>Wahrscheinliche Restzeit:</translation>
    </message>
    <message>
        <source>under a second</source>
        <translation>unter einer Sekunde</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>A time of the likely range, under a minute.</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 d %2 h</translation>
    </message>
    <message>
        <source>%1 to %2 (8 in 10)</source>
        <extracomment>The likely range of the time left: 8 chances in 10 that the collection is complete between these.</extracomment>
        <translation>%1 bis %2 (8 von 10)</translation>
    </message>
</context>
</TS>
