// The application's classes by name, for headers that only point or refer to them.
#pragma once

class cAboutDialog;
class cApplication;
class cCommandBar;
class cMainWindow;
class cScoreDialog;
class cSelectQuestionDialog;
class cTarnwickApplication;
class cTarnwickDialogs;
class cTarnwickWindow;
