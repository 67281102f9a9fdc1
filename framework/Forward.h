// The framework's classes by name, for headers that only point or refer to them.
#pragma once

class TApplication;
class TBitmap;
class TButton;
class TCheckBox;
class TControl;
class TDC;
class TDecoratedFrame;
class TDialog;
class TFont;
class TFrameWindow;
class TGadget;
class TGadgetWindow;
class TModule;
class TStatic;
class TStatusBar;
class TWindow;
