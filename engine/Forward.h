// The test engine's classes by name, for headers that only point or refer to them.
#pragma once

class cQuestion;
class cTest;
class cTutorController;
template <class T>
class xArrayIteratorRandom;
