#include "questions/LocateQuestions.h"

#include "engine/Test.h"
#include "geo/CityArea.h"
#include "geo/ProvinceArea.h"
#include "geo/WaterArea.h"
#include "platform/text/Translate.h"

int16_t cLocateProvinceQuestion::FlashCount = 0;
int16_t cLocateWaterQuestion::FlashCount = 0;
int16_t cLocateCityQuestion::FlashCount = 0;

// --- countries ---

cLocateProvinceQuestion::cLocateProvinceQuestion()
    : FlashNotify(this, &cLocateProvinceQuestion::Flash) {}

void cLocateProvinceQuestion::Ask() {
    PutUp(this, false);
}

void cLocateProvinceQuestion::MouseMove(int16_t x, int16_t y) {
    TrackHover(Hover, *cTest::ProvinceAreas, x, y);
}

std::vector<TPoint> cLocateProvinceQuestion::KeyCandidates() {
    return KeyPoints(*cTest::ProvinceAreas);
}

void cLocateProvinceQuestion::Paint(TDC& dc, bool, TRect&) {
    PaintPlainMap(dc);
}

// The verdict asks the target itself, whichever candidate the hover found first.
void cLocateProvinceQuestion::LeftButtonDown(int16_t x, int16_t y) {
    if (JudgeAmong(Hover, *cTest::ProvinceAreas, Province, x, y)) Flash();
}

void cLocateProvinceQuestion::Flash() {
    FlashStep(FlashCount, FlashNotify, *Province);
}

void cLocateProvinceQuestion::EndFlash() {
    StopFlashing(FlashCount, FlashNotify);
}

cLocateCountryQuestion::cLocateCountryQuestion() {
    Category = "2";
}

std::string& cLocateCountryQuestion::GetPrompt() {
    return BuildPrompt(N_("Locate the country of %s"), "country: locate", "country",
                       Province->GetName());
}

// --- bodies of water ---

cLocateWaterQuestion::cLocateWaterQuestion() : FlashNotify(this, &cLocateWaterQuestion::Flash) {
    Category = "3";
}

std::string& cLocateWaterQuestion::GetPrompt() {
    return BuildPrompt(N_("Locate the %s"), "water: locate", "water", Water->GetName());
}

void cLocateWaterQuestion::Ask() {
    PutUp(this, false);
}

void cLocateWaterQuestion::MouseMove(int16_t x, int16_t y) {
    TrackHover(Hover, *cTest::WaterAreas, x, y);
}

std::vector<TPoint> cLocateWaterQuestion::KeyCandidates() {
    return KeyPoints(*cTest::WaterAreas);
}

void cLocateWaterQuestion::Paint(TDC& dc, bool, TRect&) {
    PaintPlainMap(dc);
}

void cLocateWaterQuestion::LeftButtonDown(int16_t x, int16_t y) {
    if (JudgeAmong(Hover, *cTest::WaterAreas, Water, x, y)) Flash();
}

void cLocateWaterQuestion::Flash() {
    FlashStep(FlashCount, FlashNotify, *Water);
}

void cLocateWaterQuestion::EndFlash() {
    StopFlashing(FlashCount, FlashNotify);
}

// --- cities ---

cLocateCityQuestion::cLocateCityQuestion() : FlashNotify(this, &cLocateCityQuestion::Flash) {}

void cLocateCityQuestion::Ask() {
    PutUp(this, true);
}

void cLocateCityQuestion::MouseMove(int16_t x, int16_t y) {
    TrackHover(Hover, Province->Cities, x, y);
}

std::vector<TPoint> cLocateCityQuestion::KeyCandidates() {
    Province->GetZoomPicture();  // the cities are placed in the view with the picture
    return KeyPoints(Province->Cities);
}

// The view goes on the display's own context, as its frame and title do: a paint after a
// dialog closed covers only what the dialog uncovered, but the frame is grey everywhere.
void cLocateCityQuestion::Paint(TDC&, bool, TRect&) {
    Province->DrawZoomView(*cTest::DC, false);
    for (cCityArea* city : Province->Cities) city->DrawNormal();
}

// A click on the picture between the cities is no answer.
void cLocateCityQuestion::LeftButtonDown(int16_t x, int16_t y) {
    if (JudgeAmong(Hover, Province->Cities, TargetCity(), x, y)) Flash();
}

void cLocateCityQuestion::Flash() {
    if (cCityArea* target = TargetCity()) FlashStep(FlashCount, FlashNotify, *target);
}

void cLocateCityQuestion::EndFlash() {
    StopFlashing(FlashCount, FlashNotify);
}

cLocateCapitalQuestion::cLocateCapitalQuestion() {
    Category = "4";
}

std::string& cLocateCapitalQuestion::GetPrompt() {
    return BuildPrompt(N_("Locate the capital of %s"), "country: capital of", "country",
                       Province->GetName());
}

cCityArea* cLocateCapitalQuestion::TargetCity() {
    return Province->GetCapital();
}
