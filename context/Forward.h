// The shared map context's classes by name, for headers that only point or refer to them.
#pragma once

class cButton;
class cMapContext;
class cNotifyPoint;
class cSound;
class cStatusBar;
class cTestDisplay;
struct cHighlightPalette;
template <class T>
class xNotifyPoint;
