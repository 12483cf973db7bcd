// Connects the main window's events to the game's handlers.
#pragma once

class MainForm;
class MainWindow;

void ConnectEvents(MainWindow& window, MainForm& form);
