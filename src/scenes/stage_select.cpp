/*
 * Runs the stage select scene. The constructor loads its images and builds one node per area from
 * a fixed layout, plus the walking cursor. UpdateStageSelect moves cursor and camera and, while
 * the cursor rests, routes keys by state, and DrawStageSelect paints map, cursor, list and help.
 * In state 0 (map), Z opens the area's list (state 1). In the list, Z sets g_ListFold to 1, and
 * the fold in the stage list code moves on to confirm (state 2). Closing the panel returns to the
 * list with an unfold, while go fades out and starts a run through BeginRun.
 */
#include "scenes/stage_select.h"

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "scenes/fade.h"
#include "scenes/help_text.h"
#include "scenes/run_start.h"
#include "scenes/stage_list.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

StageSelect_c* g_StageSelect = nullptr;
SelectNode* g_SelectNodes[kSelectNodeCapacity] = {};
int g_SelectNodeCount = 0;
SelectCursor* g_SelectCursor = nullptr;

int g_SelectArea = 0;
int g_ListCursor = 0;
int g_ListFold = 0;
int g_ListHighlight = 0;
int g_GoChoice = 1;
int g_ChoicePulse = 255;
// The list pulse pair is advanced only by DrawStageSelect while its box shows; the choice pair
// only by UpdateStageSelect in state 2.
double g_ChoicePulseStep = 1.0;
int g_ListPulse = 255;
double g_ListPulseStep = 1.0;

int g_SelectBackImage = -1;
int g_SelectWindow1Image = -1;
int g_SelectWindow2Image = -1;
int g_SelectWindow4Image = -1;
int g_SelectWindow3Image[3] = {-1, -1, -1};
int g_StageSelectImage = -1;
int g_SelectMenuImage = -1;
int g_StageNumberImage[15] = {};
int g_SelectEffectAnim[30] = {};
int g_Font15 = -1;

namespace {

constexpr int kSoundConfirm = 2;
constexpr int kSoundBack = 17;
constexpr int kSoundFold = 18;
constexpr int kSoundCursor = 19;
// The walk steps also divide each node distance by 100, so after these frames the cursor has
// covered the whole way before the snap.
constexpr int kMoveFrames = 100;

// The constructor copies x, y and the keys into each SelectNode, and the camera and list offsets
// into StageSelect_c's arrays.
struct NodeLayout {
    int x, y, forwardKey, backKey, camX, camY, listX, listY;
};

// The map's chain of nodes: area a's node, how the cursor walks on and back, where the camera stands
// and where the area's list opens.
constexpr NodeLayout kNodeLayout[kSelectNodeCapacity] = {
    {975, 419, kNodeKeyLeft, kNodeKeyNone, 0, 0, -220, -100},
    {749, 537, kNodeKeyLeft, kNodeKeyRight, 0, 0, -220, -80},
    {341, 629, kNodeKeyDown, kNodeKeyRight, 240, 0, 40, -80},
    {707, 805, kNodeKeyRight, kNodeKeyUp, 60, -100, -80, -280},
    {1181, 918, kNodeKeyRight, kNodeKeyLeft, 60, -200, -80, -380},
    {1601, 899, kNodeKeyUp, kNodeKeyLeft, -20, -110, -220, -200},
    {1427, 525, kNodeKeyLeft, kNodeKeyDown, 0, 0, -220, -120},
    {1122, 641, kNodeKeyNone, kNodeKeyRight, 0, 0, -220, 0},
};

// Picture row of the slime walking with the key held.
int WalkRow(int nodeKey) {
    switch (nodeKey) {
        case kNodeKeyUp:
            return 1;
        case kNodeKeyLeft:
            return 2;
        case kNodeKeyRight:
            return 3;
        // Down and no key share row 0 with the resting pose.
        default:
            return 0;
    }
}

bool NodeKeyHeld(int nodeKey) {
    const int scanCode = SelectNodeScanCode(nodeKey);
    // Scan code 0 stands for no key, so a node whose key is kNodeKeyNone never starts a walk that
    // way, as with node 0 going back and node 7 going on.
    return scanCode != 0 && IsKeyHeld(scanCode) == 1;
}

void PlaySelectSound(int kind) { PlayEventSound(kind); }

// The pulses of the highlight boxes: faster and faster up to 255, then back to 0.
void AdvancePulse(int& pulse, double& step) {
    pulse = static_cast<int>(pulse + step);
    step *= 1.03;
    // From the initial 255, the first call already passes 255 and restarts at 0 with step 1. Drawn
    // with alpha 255 - pulse, the box fades from opaque toward clear, then snaps back.
    if (pulse > 255) {
        pulse = 0;
        step = 1.0;
    }
}

// The stage lines an open list of the area shows. A damaged save file may claim more open stages
// than the area holds or the list can take, or fewer than none.
int OpenStageLines(int area) {
    const AreaRecord* record = FindAreaRecord(area);
    if (record == nullptr) return 0;
    int limit = record->stageCount;
    if (limit > kStagesPerArea) limit = kStagesPerArea;
    // Capacity 9 leaves 8 stage lines beside the area line, so OpenStageList's lines + 1 never
    // overruns g_StageList.
    if (limit > kStageListCapacity - 1) limit = kStageListCapacity - 1;
    int lines = record->stagesOpen;
    // For example, stageCount 5 with stagesOpen 7 gives 5 lines, and stagesOpen -3 gives 0,
    // leaving just the area line.
    if (lines > limit) lines = limit;
    if (lines < 0) lines = 0;
    return lines;
}

StageItem_c* HighlightedLine() {
    // Once the list is freed the count is 0, so this gives nullptr whatever g_ListCursor holds.
    if (g_ListCursor < 0 || g_ListCursor >= g_StageListCount) return nullptr;
    return g_StageList[g_ListCursor];
}

void UpdateStageLines() {
    // Called only from the list and confirm key handlers, so lines move only in states 1 and 2
    // while the cursor rests.
    for (int i = 0; i < g_StageListCount; ++i) UpdateStageItem(g_StageList[i]);
}

// The help page of the current state: keys on the map, the mode of the highlighted line in the list,
// the area's description in the confirm panel.
int HelpPage(int state) {
    if (state == 1) return g_ListCursor == 0 ? 1 : 2;
    // One description page per area, from page 3 on.
    if (state == 2) return 3 + g_SelectArea;
    return 0;
}

}  // namespace

int SelectNodeScanCode(int nodeKey) {
    switch (nodeKey) {
        case kNodeKeyUp:
            return kKeyUp;
        case kNodeKeyDown:
            return kKeyDown;
        case kNodeKeyRight:
            return kKeyRight;
        case kNodeKeyLeft:
            return kKeyLeft;
        default:
            return 0;
    }
}

StageSelect_c::StageSelect_c() {
    viewX = 0;
    viewY = 0;
    camOffsetX = 0.0;
    camOffsetY = 0.0;
    state = 0;
    // 1 so that the first confirm panel slides open.
    panelPhase = 1;

    g_SelectBackImage = LoadImageFile("image/selectback.jpg", 0);
    g_SelectWindow1Image = LoadImageFile("image/selectwindow1.png", 0);
    g_SelectWindow2Image = LoadImageFile("image/selectwindow2.png", 0);
    g_SelectWindow4Image = LoadImageFile("image/selectwindow4.png", 0);
    // The three 192 by 32 rows of the confirm panel, drawn at y, y + 32 and y + 64.
    LoadImageSheet("image/selectwindow3.png", 3, 1, 3, 192, 32, g_SelectWindow3Image, 0);
    g_StageSelectImage = LoadImageFile("image/stageselect.png", 0);
    g_SelectMenuImage = LoadImageFile("image/select_menu.png", 0);
    LoadImageSheet("image/stagenumber.png", 15, 5, 3, 33, 33, g_StageNumberImage, 0);
    LoadImageSheet("image/selecteffect_80x80_30frames.png", 30, 30, 1, 80, 80, g_SelectEffectAnim, 0);

    g_Font15 = CreateFontToHandle("PixelMplus12", 15, -1, 2, -1, -1, 0, -1);

    InitHelpText();

    for (int i = 0; i < kSelectNodeCapacity; ++i) {
        nodeCamX[i] = kNodeLayout[i].camX;
        nodeCamY[i] = kNodeLayout[i].camY;
        listOffsetX[i] = kNodeLayout[i].listX;
        listOffsetY[i] = kNodeLayout[i].listY;
    }

    // Built once per controller; a second controller (the tools build more than one) starts afresh.
    for (int i = 0; i < g_SelectNodeCount; ++i) delete g_SelectNodes[i];
    g_SelectNodeCount = 0;
    for (int i = 0; i < kSelectNodeCapacity; ++i) {
        SelectNode* node = new SelectNode();
        node->index = g_SelectNodeCount;
        node->x = kNodeLayout[i].x;
        node->y = kNodeLayout[i].y;
        node->forwardKey = kNodeLayout[i].forwardKey;
        node->backKey = kNodeLayout[i].backKey;
        // Node 0 always shows; with saving on, the rest wait for UpdateStageSelect to reveal them
        // from cleared areas.
        node->visible = (i == 0 || g_SaveEnabled != 1) ? 1 : 0;
        g_SelectNodes[node->index] = node;
        g_SelectNodeCount += 1;
    }

    // Deleting the previous cursor keeps a second controller from leaving the first one's behind.
    delete g_SelectCursor;
    g_SelectCursor = new SelectCursor();

    MakeProgressRecords();
    ReadSaveFile();
}

void UpdateStageSelect() {
    StageSelect_c* select = g_StageSelect;
    SelectCursor* cursor = g_SelectCursor;
    if (select == nullptr || cursor == nullptr) return;

    // A clear lowers the play music; the next run starts at full volume.
    SetSoundHandleVolume(256, g_BgmPlay1);
    SetSoundHandleVolume(192, g_BgmPlay2);

    // The screen centre is 400, 300 plus the camera offset: at node 0 with offset 0 the view is
    // 575, 119. It is set before the cursor moves this frame.
    select->viewX = static_cast<int>(cursor->x - 400.0 + select->camOffsetX);
    select->viewY = static_cast<int>(cursor->y - 300.0 + select->camOffsetY);

    UpdateSelectCursor();
    // Input waits while the cursor walks, so no state changes in mid-walk.
    if (cursor->motion == 0) select->HandleSelectInput();

    if (select->state == 2) AdvancePulse(g_ChoicePulse, g_ChoicePulseStep);

    for (int a = 0; a + 1 < g_SelectNodeCount && a < kAreaCount; ++a) {
        // Clearing area a shows node a + 1 from the next frame on; nothing here hides a node
        // again.
        if (g_AreaRecords[a]->cleared == 1) g_SelectNodes[a + 1]->visible = 1;
    }
}

void UpdateSelectCursor() {
    StageSelect_c* select = g_StageSelect;
    SelectCursor& c = *g_SelectCursor;
    SelectNode** nodes = g_SelectNodes;
    const int n = c.node;

    // Forward is tested first, so with both keys held the cursor walks forward.
    if (c.motion == 0 && n < g_SelectNodeCount - 1 && select->state == 0 && nodes[n + 1]->visible == 1 &&
        g_FadeState == 0 && NodeKeyHeld(nodes[n]->forwardKey)) {
        c.row = WalkRow(nodes[n]->forwardKey);
        c.motion = 1;
    }
    if (c.motion == 0 && n != 0 && select->state == 0 && nodes[n - 1]->visible == 1 && g_FadeState == 0 &&
        NodeKeyHeld(nodes[n]->backKey)) {
        c.row = WalkRow(nodes[n]->backKey);
        c.motion = 2;
    }

    if (c.motion == 1 || c.motion == 2) {
        const int to = c.motion == 1 ? n + 1 : n - 1;
        c.moveFrames += 1;
        // From node 0 to 1 the cursor moves (975 - 749) / 100 = 2.26 pixels left a frame. From
        // node 1 to 2 the camera offset gains 2.4 a frame toward 240.
        c.x -= (nodes[n]->x - nodes[to]->x) / 100.0;
        c.y -= (nodes[n]->y - nodes[to]->y) / 100.0;
        select->camOffsetX -= (select->nodeCamX[n] - select->nodeCamX[to]) / 100.0;
        select->camOffsetY -= (select->nodeCamY[n] - select->nodeCamY[to]) / 100.0;
        if (c.moveFrames >= kMoveFrames) {
            // Snap onto the node so that rounding never accumulates over walks.
            c.node = to;
            c.x = nodes[to]->x;
            c.y = nodes[to]->y;
            select->camOffsetX = select->nodeCamX[to];
            select->camOffsetY = select->nodeCamY[to];
            c.motion = 0;
            c.moveFrames = 0;
            c.row = 0;
        }
    }

    // The walking picture advances every 8 frames through 0..3, resting or not.
    if (c.animCounter >= 8) {
        c.animCounter = 0;
        c.animFrame = c.animFrame >= 3 ? 0 : c.animFrame + 1;
    }
    c.animCounter += 1;

    // During a walk this is still the node left until the snap.
    g_SelectArea = c.node;
}

void StageSelect_c::HandleSelectInput() {
    switch (state) {
        case 0:
            HandleMapKeys();
            break;
        case 1:
            HandleListKeys();
            break;
        case 2:
            HandleConfirmKeys();
            break;
        default:
            break;
    }
}

void StageSelect_c::HandleMapKeys() {
    CKey* key = CKey::GetInstance();
    g_ListHighlight = 0;
    // Only g_FadeState 0 accepts Escape or Z, so neither can start twice while a fade runs.
    if (IsPressFrame(key->Escape) && g_FadeState == 0) {
        g_FadeState = 1;
        PlaySelectSound(kSoundBack);
    }
    // Once the fade passes 255 the select music stops and g_Scene becomes 0, handing the fade on
    // at 254 in state 2.
    if (g_FadeAlpha > 255) {
        StopSoundPlayback(g_BgmSelect);
        g_Scene = 0;
        g_FadeAlpha = 254;
        g_FadeState = 2;
    }
    if (IsPressFrame(key->Z) && g_FadeState == 0) {
        PlaySelectSound(kSoundConfirm);
        OpenStageList();
        state = 1;
    }
}

void StageSelect_c::OpenStageList() {
    // A list left over would otherwise be lost with its lines.
    FreeStageList();
    const int lines = OpenStageLines(g_SelectArea) + 1;
    for (int i = 0; i < lines; ++i) {
        // Each line's constructor takes its index from g_StageListCount, so the count must rise
        // after every construction for indices to run 0..lines-1.
        g_StageList[i] = new StageItem_c();
        g_StageListCount += 1;
    }
}

void StageSelect_c::HandleListKeys() {
    CKey* key = CKey::GetInstance();
    UpdateStageLines();
    if (g_StageListCount == 0 || g_StageList[0]->slideFrames != 8 || g_ListFold != 0) return;

    // Going back tests X as held, not pressed: holding it as the list settles leaves at once.
    if (IsKeyHeld(kKeyX) == 1) {
        PlaySelectSound(kSoundBack);
        g_ListCursor = 0;
        state = 0;
        FreeStageList();
        g_ListHighlight = 0;
        return;
    }
    g_ListHighlight = 1;
    // The cursor stops at both ends instead of wrapping.
    if (IsPressFrame(key->Down) && g_ListCursor < g_StageListCount - 1) {
        PlaySelectSound(kSoundCursor);
        g_ListCursor += 1;
    }
    if (IsPressFrame(key->Up) && g_ListCursor > 0) {
        PlaySelectSound(kSoundCursor);
        g_ListCursor -= 1;
    }
    if (IsPressFrame(key->Z)) {
        PlaySelectSound(kSoundFold);
        // The fold in the stage list code ends by setting state 2 and g_ListFold 0.
        g_ListFold = 1;
    }
}

void StageSelect_c::HandleConfirmKeys() {
    CKey* key = CKey::GetInstance();
    g_ListHighlight = 0;
    UpdateStageLines();

    // Keys count only while the panel is fully open and no fade runs. Closing sets phase 2, and
    // the panel's closing in the stage list code returns state 1 with an unfold.
    if (IsPressFrame(key->X) && panelPhase == 0 && g_FadeState == 0) {
        panelPhase = 2;
        g_ListHighlight = 1;
        PlaySelectSound(kSoundFold);
    }
    if ((IsPressFrame(key->Left) || IsPressFrame(key->Right)) && g_FadeState == 0 && panelPhase == 0) {
        g_GoChoice = 1 - g_GoChoice;
        PlaySelectSound(kSoundCursor);
    }
    if (IsPressFrame(key->Z) && panelPhase == 0 && g_FadeState == 0) {
        if (g_GoChoice == 0) {
            panelPhase = 2;
            g_ListHighlight = 1;
            PlaySelectSound(kSoundFold);
        } else {
            g_FadeState = 1;
            PlaySelectSound(kSoundConfirm);
        }
    }
    // Checked every confirm frame regardless of the panel, so a fade that reaches past 255 always
    // starts the run.
    if (g_FadeAlpha > 255) BeginRun();
}

void StageSelect_c::BeginRun() {
    // Read before g_ListCursor is reset below.
    const int line = g_ListCursor;
    FreeStageList();
    g_ListHighlight = 0;
    g_ListFold = 0;
    g_GoChoice = 1;
    // Returning to the select later finds the map state and a panel ready to open.
    state = 0;
    panelPhase = 1;
    g_ListCursor = 0;
    // The fade goes on over play: it holds black, then lightens on the first stage.
    StartRun(g_SelectArea, line);
}

bool PlaceSelectAtGo(int area, int line) {
    StageSelect_c* select = g_StageSelect;
    SelectCursor* cursor = g_SelectCursor;
    // Nothing is changed when RunStageSlot rejects the pair or the area has no node.
    if (select == nullptr || cursor == nullptr || RunStageSlot(area, line) < 0 || area >= g_SelectNodeCount)
        return false;
    FreeStageList();
    cursor->node = area;
    cursor->x = g_SelectNodes[area]->x;
    cursor->y = g_SelectNodes[area]->y;
    cursor->motion = 0;
    cursor->moveFrames = 0;
    cursor->row = 0;
    select->camOffsetX = select->nodeCamX[area];
    select->camOffsetY = select->nodeCamY[area];
    g_SelectArea = area;
    // BeginRun reads the line from here, though the freed list has no item for it. HighlightedLine
    // then gives nullptr, so neither list nor panel is drawn.
    g_ListCursor = line;
    g_ListFold = 0;
    g_GoChoice = 1;
    // State 2 with the panel open routes the next update to HandleConfirmKeys, which calls
    // BeginRun; motion 0 above lets that input through.
    select->state = 2;
    select->panelPhase = 0;
    SetMainFadeAtBlack();
    g_Scene = 10;
    return true;
}

void DrawSelectCursor() {
    const StageSelect_c* select = g_StageSelect;
    SelectCursor& c = *g_SelectCursor;
    // The glow grows 0.1 a frame while resting and shrinks while walking, about 10 frames each
    // way.
    if (c.motion == 0 && c.effectScale < 1.0) {
        c.effectScale += 0.1;
    } else if (c.motion != 0 && c.effectScale > 0.0) {
        c.effectScale -= 0.1;
    }
    c.effectFrame += 1;
    if (c.effectFrame >= 30) c.effectFrame = 0;

    const int sx = static_cast<int>(c.x - select->viewX);
    const int sy = static_cast<int>(c.y - select->viewY);
    // Pictures come in rows of 8, and walking uses the first four of a row.
    DrawImageRotated(sx, sy, 1.0, 0.0, g_PlayerImage[c.row * 8 + c.animFrame], 1, 0);
    if (c.effectScale > 0.0) {
        SelectBlendMode(kBlendAdd, 255);
        DrawImageRotated(sx, sy, c.effectScale, 0.0, g_SelectEffectAnim[c.effectFrame], 1, 0);
        SelectBlendMode(kBlendNone, 0);
    }
}

void DrawStageSelect() {
    const StageSelect_c* select = g_StageSelect;
    const SelectCursor* cursor = g_SelectCursor;
    if (select == nullptr || cursor == nullptr) return;
    const int viewX = select->viewX;
    const int viewY = select->viewY;

    DrawImageAt(-viewX, -viewY, g_SelectBackImage, 0);

    const unsigned int yellow = PackColor(255, 255, 0);
    for (int i = 0; i < g_SelectNodeCount; ++i) {
        const SelectNode* node = g_SelectNodes[i];
        const int px = node->x - viewX;
        const int py = node->y - viewY;
        // A path to the next node shows only once that node is revealed.
        if (i + 1 < g_SelectNodeCount && g_SelectNodes[i + 1]->visible == 1) {
            const SelectNode* next = g_SelectNodes[i + 1];
            DrawLineSegment(px, py, next->x - viewX, next->y - viewY, yellow, 3);
        }
        if (node->visible == 1) {
            DrawCircleShape(px, py, 8, yellow, 1, 1);
            DrawImageRotated(px, py, 1.0, 0.0, g_StageNumberImage[i], 1, 0);
        }
    }

    DrawSelectCursor();

    const int area = g_SelectArea;
    StageItem_c* highlighted = HighlightedLine();
    for (int i = 0; i < g_StageListCount; ++i) {
        DrawStageItem(g_StageList[i], i);
        // The chosen line and its panel lie over the lines folded behind it.
        if ((select->state == 2 || g_ListFold != 0) && highlighted != nullptr) {
            DrawStageItem(highlighted, g_ListCursor);
        }
    }

    if (g_ListHighlight == 1 && highlighted != nullptr) {
        SelectBlendMode(kBlendAlpha, 255 - g_ListPulse);
        // Placed from the cursor's position, which equals the node's while the cursor rests, as it
        // does whenever the list is open.
        const int x = static_cast<int>(cursor->x + select->listOffsetX[area] - viewX);
        const int y = static_cast<int>(cursor->y + select->listOffsetY[area] - viewY + highlighted->y);
        // The area line's window is 192 wide, a stage line's 160.
        const int width = g_ListCursor == 0 ? 192 : 160;
        DrawRectShape(x, y, x + width, y + 32, PackColor(255, 255, 255), 1);
        SelectBlendMode(kBlendNone, 0);
        AdvancePulse(g_ListPulse, g_ListPulseStep);
    }

    DrawImageAt(0, 0, g_StageSelectImage, 1);
    DrawImageAt(470, 135, g_SelectMenuImage, 1);

    // A row is drawn as text, never read as a format.
    const int page = HelpPage(select->state);
    for (int row = 0; row < kHelpRowCount; ++row) {
        DrawFormattedText(478, 150 + 20 * row, PackColor(90, 0, 0), g_Font20, "%s", g_HelpText[page][row]);
    }
    // In the help's last row, which no page fills, under the help that says the game saves by itself:
    // not so while saving fails.
    if (g_SaveFailed == 1) {
        // Shares the last help row, drawn after the pages so it lies over them.
        const int y = 150 + 20 * (kHelpRowCount - 1);
        DrawFormattedText(478, y, PackColor(220, 0, 0), g_Font20, "%s", kSaveFailedNotice);
    }

    // The fades come last so they cover everything drawn before.
    DrawFade();
    DrawMenuFade();
}
