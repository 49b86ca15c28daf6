"use strict";
// The page around the program: what the browser build's toolkit (platform/web/glut_web.cpp)
// asks of it. The canvas is the program's window; over it a 2D canvas carries the text, which
// WebGL cannot draw; the menu is an HTML element; the log holds every line the program prints.
(function () {
  const LOG_LINES = 1000;
  // The face the toolkit's bitmap fonts are drawn in; the toolkit gives each run of text its
  // cell width and pixel size.
  const FACE = '"DejaVu Sans Mono", monospace';
  const canvas = document.getElementById("canvas");
  const text = document.getElementById("text");
  const menu = document.getElementById("menu");
  const log = document.getElementById("log");
  let runs = [];
  let frames = 0;
  let open = false;
  let openedAt = { x: 0, y: 0 };
  // A pointer chooses an entry only once it went there on purpose: moved at least MOVED_PX since
  // the menu opened, or pressed on the menu since. A menu moved back into view can open under
  // the pointer, and the release of the press that opened it (or the lift of a long press)
  // must not choose what it happens to land on.
  const MOVED_PX = 3;
  let pointerAtOpen = null;  // client coordinates of the pointer when the menu opened, if known
  let menuArmed = false;

  function ratio() { return window.devicePixelRatio || 1; }

  const fitButton = document.getElementById("fit");
  function setFitShown(on) {
    fit = on;
    fitButton.setAttribute("aria-pressed", String(fit));
  }

  // ---- The canvas's size. The program draws in its own pixels (its window's size, which it
  // hands the page: sizeCanvas); the canvas shows
  // them at a scale (1, or with Fit as large as the page allows) and its backing store has the
  // screen's pixels: one rounding makes the backing store, and the CSS size is taken back from
  // it, so backing store, viewport and CSS size agree exactly whatever the zoom.
  const stage = document.getElementById("stage");
  const show = document.getElementById("show");
  const panel = document.getElementById("panel");
  const program = { width: 0, height: 0 };
  let fit = false;
  // Fit is on from the start where it helps (the room takes the drawing FIT_HELPS times as large
  // or more, or the drawing would not fit at all); from then on it is as Fit is pressed.
  const FIT_HELPS = 1.25;
  let fitChosen = false;  // the start's choice is made, or Fit pressed
  // Below the canvas (a narrow screen) the panel keeps this share of the screen's height.
  const NARROW_CANVAS_SHARE = 0.65;
  const ROOM_BELOW = 28;  // pixels under the canvas: the message line

  // The scale that shows the drawing as large as its room allows: beside the panel, the column
  // and the screen's height under the stage's top; above it, a share of the height.
  function roomScale() {
    if (document.fullscreenElement) {
      // Presenting: the whole screen but the caption.
      const caption = document.getElementById("present-caption").getBoundingClientRect().height;
      return Math.max(0.25, Math.min((window.innerWidth - 16) / program.width,
                                     (window.innerHeight - caption - 32) / program.height));
    }
    const top = stage.getBoundingClientRect().top + window.scrollY;
    const width = show.getBoundingClientRect().width;
    const height = window.innerHeight - top - ROOM_BELOW;
    const narrow = window.matchMedia("(max-width: 999px)").matches;
    return Math.max(0.25, Math.min(width / program.width,
                                   (narrow ? Math.min(height, window.innerHeight * NARROW_CANVAS_SHARE) : height) / program.height));
  }
  const fitScale = roomScale;

  function followRoom() {
    if (!fitChosen && !document.fullscreenElement && program.width > 0) {
      fitChosen = true;
      const helps = roomScale();
      setFitShown(helps >= FIT_HELPS || helps < 1);
    }
  }

  function layout() {
    laidOutAt = ratio();
    followRoom();
    const scale = fit ? fitScale() : 1;
    const width = Math.round(program.width * scale * ratio());
    const height = Math.round(program.height * scale * ratio());
    for (const c of [canvas, text]) {
      c.width = width;
      c.height = height;
      c.style.width = width / ratio() + "px";
      c.style.height = height / ratio() + "px";
    }
    stage.style.width = width / ratio() + "px";
    stage.style.height = height / ratio() + "px";
    document.documentElement.style.setProperty("--panel-top", Math.ceil(panel.getBoundingClientRect().top + window.scrollY) + 8 + "px");
  }

  function relayout() {
    layout();
    if (Module._spline_web_resized) Module._spline_web_resized();
  }

  // The screen's ratio changes when the page is zoomed or moved to another screen: the media
  // query says so, and so does the resize that comes with a zoom.
  let laidOutAt = 0;  // the ratio the canvas was last laid out for
  function followRatio() {
    if (ratio() !== laidOutAt || fit) relayout();
  }
  function watchRatio() {
    matchMedia(`(resolution: ${ratio()}dppx)`).addEventListener("change", () => { followRatio(); watchRatio(); },
                                                                  { once: true });
  }
  watchRatio();
  window.addEventListener("resize", followRatio);
  // Not every browser tells: a device's emulated ratio changes with neither. A look four times
  // a second costs nothing and catches it.
  const RATIO_LOOK_MS = 250;
  setInterval(() => { if (ratio() !== laidOutAt && program.width > 0) relayout(); }, RATIO_LOOK_MS);

  function canvasPoint(event) {
    const box = canvas.getBoundingClientRect();
    const scale = box.width / program.width;
    return { x: Math.floor((event.clientX - box.left) / scale), y: Math.floor((event.clientY - box.top) / scale) };
  }

  // Closes the open menu, having chosen `item` if one is given, and tells the program where
  // the pointer is (as the desktop's toolkit does: the choice first, then the menu's close).
  function closeMenu(at, item = null) {
    if (!open) return;
    open = false;
    menu.style.display = "none";
    if (item) Module._spline_web_menu_choose(Number(item.dataset.value));
    Module._spline_web_menu_closed(at.x, at.y);
    canvas.focus();
  }

  // After a button pressed with the mouse or a finger the keys go back to the program; one
  // pressed from the keyboard (Enter or Space: a click of no pointer) keeps the focus, so Tab
  // goes on from there.
  function backToCanvas(event) {
    if (event.detail > 0) canvas.focus();
  }

  function items() { return Array.from(menu.querySelectorAll('[role="menuitem"]')); }

  // The open menu wholly inside the page's visible area (the visual viewport, on a zoomed
  // tablet too): moved left or up where it would run off, as context menus are.
  function keepMenuInView() {
    const view = window.visualViewport;
    const left = view ? view.offsetLeft : 0;
    const top = view ? view.offsetTop : 0;
    const right = view ? view.offsetLeft + view.width : window.innerWidth;
    const bottom = view ? view.offsetTop + view.height : window.innerHeight;
    const box = menu.getBoundingClientRect();
    const dx = Math.max(left - box.left, Math.min(0, right - box.right));
    const dy = Math.max(top - box.top, Math.min(0, bottom - box.bottom));
    menu.style.left = parseFloat(menu.style.left) + dx + "px";
    menu.style.top = parseFloat(menu.style.top) + dy + "px";
  }

  window.splinePage = {
    // The program's window size, which the page's columns take too (--program-width).
    sizeCanvas(width, height) {
      program.width = width;
      program.height = height;
      document.documentElement.style.setProperty("--program-width", width + "px");
      document.documentElement.style.setProperty("--program-height", height + "px");
      layout();
    },
    // CSS pixels, and device pixels, per pixel of the program's.
    scale() { return canvas.getBoundingClientRect().width / program.width; },
    deviceScale() { return canvas.width / program.width; },
    addMenuEntry(label, value) {
      const item = document.createElement("div");
      item.setAttribute("role", "menuitem");
      item.tabIndex = -1;
      item.textContent = label;
      item.dataset.value = String(value);
      item.addEventListener("click", (event) => { if (menuArmed) closeMenu(canvasPoint(event), item); });
      menu.appendChild(item);
    },
    openMenu(x, y) {
      open = true;
      pressOpened = rightHeld;
      openedAt = { x, y };
      menuArmed = false;
      pointerAtOpen = lastPointer;
      menu.style.left = x * this.scale() + "px";
      menu.style.top = y * this.scale() + "px";
      menu.style.display = "block";
      keepMenuInView();
      menu.focus();
    },
    menuOpen() { return open; },
    // The program names its window: the page's title, after the drawing's title when it has one.
    nameWindow(name) {
      programName = name;
      showTitle();
    },
    // The program takes the keys while the canvas has the focus (or nothing does); a button,
    // a field or the log keeps them while it has it: Enter and Space press a button, the
    // arrows scroll the log.
    focusKeepsKeys() {
      const active = document.activeElement;
      return active !== null && active !== canvas && active !== document.body;
    },
    keep,
    logLines: LOG_LINES,  // the lines the log keeps
    // Frames presented so far, and when the first was (for the tests and the measurements).
    frames() { return frames; },
    firstFrameAt: null,
    textStart(x, y, colour) {
      runs.push({ x, y, colour, cell: 0, size: 0, chars: "" });
    },
    textChar(cell, size, character) {
      const run = runs[runs.length - 1];
      if (!run) return;
      run.cell = cell;
      run.size = size;
      run.chars += String.fromCharCode(character);
    },
    present() {
      const ctx = text.getContext("2d");
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, text.width, text.height);
      const k = text.width / program.width;  // the text in the program's pixels, as the picture
      ctx.setTransform(k, 0, 0, k, 0, 0);
      ctx.textBaseline = "alphabetic";
      for (const run of runs) {
        ctx.font = `${run.size}px ${FACE}`;
        const [r, g, b] = run.colour.map((c) => Math.round(c * 255));
        ctx.fillStyle = `rgb(${r}, ${g}, ${b})`;
        for (let i = 0; i < run.chars.length; ++i) {
          ctx.fillText(run.chars[i], run.x + i * run.cell, run.y);
        }
      }
      runs = [];
      frames += 1;
      if (!afterFramePending) {
        afterFramePending = true;
        setTimeout(afterFrame, 0);
      }
      if (this.firstFrameAt === null) this.firstFrameAt = performance.now();
    },
  };

  // The address follows a change when it is made: after every input that can change the
  // drawing or the view (once the program has handled it, in a microtask), and once more as
  // the page goes away, so a reload right after a change never loses it.
  // (A reload takes the address as it stands when it starts, before the page hears it go, so a
  // change is written at once: what the events before this one changed at once, what this one's
  // own handlers change as soon as they are done. Only a key held down, repeating, waits its
  // turn.)
  // (A release of the mouse, a finger or a pen is one pointerup; its mouseup and touchend would
  // only write the same again.)
  for (const type of ["keydown", "keyup", "pointerup", "pointercancel", "click", "drop"]) {
    document.addEventListener(type, (event) => {
      if (window.splinePage.frames() === 0) return;
      if (event.repeat) {
        keepAddress();
        return;
      }
      queueMicrotask(updateAddress);
      setTimeout(updateAddress, 0);
    }, true);
  }
  window.addEventListener("pagehide", () => { if (window.splinePage.frames() > 0) updateAddress(); });

  // The browser's own context menu never shows over the program.
  for (const element of [canvas, menu]) {
    element.addEventListener("contextmenu", (event) => event.preventDefault());
  }
  // ---- Touch and pen. No hover exists there: the press picks what is under it (a hover at
  // its place first), then a tap places, a drag moves what the press picked, and a press held
  // still for LONG_PRESS_MS opens the menu at that place. The browser's own gestures and its
  // compatibility mouse events are held off while the gesture starts on the canvas.
  const LONG_PRESS_MS = 500;
  const STILL_PX = 8;  // a press that moves less than this is still a tap or a long press
  const TOUCH = { hover: 0, press: 1, drag: 2, release: 3, menu: 4 };
  let gesture = null;  // {id, start, dragging, swiped, timer}

  function touchStep(step, at) { Module._spline_web_touch(step, at.x, at.y); }

  canvas.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "mouse" || !event.isPrimary || gesture) return;
    event.preventDefault();
    canvas.focus();
    if (open) {
      closeMenu(canvasPoint(event));  // as a click elsewhere: the menu closes, nothing chosen
      return;
    }
    canvas.setPointerCapture(event.pointerId);
    const start = canvasPoint(event);
    touchStep(TOUCH.hover, start);
    gesture = { id: event.pointerId, start, dragging: false, swiped: false, timer: null };
    gesture.timer = setTimeout(() => {
      if (gesture && !gesture.dragging) {
        touchStep(TOUCH.menu, gesture.start);
        gesture = null;
      }
    }, LONG_PRESS_MS);
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!gesture || event.pointerId !== gesture.id) return;
    event.preventDefault();
    const at = canvasPoint(event);
    if (!gesture.dragging && !gesture.swiped && Math.hypot(at.x - gesture.start.x, at.y - gesture.start.y) >= STILL_PX) {
      clearTimeout(gesture.timer);
      // A drag takes hold of what the press picked; from empty canvas it is a swipe, which
      // places nothing (a tap is a press that lifts where it went down).
      if (Module._spline_press_would_drag()) {
        gesture.dragging = true;
        touchStep(TOUCH.press, gesture.start);
      } else {
        gesture.swiped = true;
      }
    }
    if (gesture.dragging) touchStep(TOUCH.drag, at);
  });
  function endGesture(event, cancelled) {
    if (!gesture || event.pointerId !== gesture.id) return;
    event.preventDefault();
    clearTimeout(gesture.timer);
    const at = canvasPoint(event);
    if (gesture.dragging) {
      touchStep(TOUCH.release, at);
    } else if (!cancelled && !gesture.swiped) {
      touchStep(TOUCH.press, gesture.start);  // a tap: a click where it began
      touchStep(TOUCH.release, gesture.start);
    }
    gesture = null;
  }
  canvas.addEventListener("pointerup", (event) => endGesture(event, false));
  canvas.addEventListener("pointercancel", (event) => endGesture(event, true));

  // A press anywhere outside the open menu closes it, choosing nothing.
  document.addEventListener("mousedown", (event) => {
    if (open && !menu.contains(event.target) && event.button !== 2) closeMenu(canvasPoint(event));
  });
  // The common convention for context menus: the right button pressed to open the menu,
  // moved onto an entry and released there chooses it; released where it opened, the menu
  // stays open for a click.
  let rightHeld = false;
  let pressOpened = false;
  document.addEventListener("mousedown", (event) => { if (event.button === 2) rightHeld = true; }, true);
  document.addEventListener("mouseup", (event) => {
    if (event.button !== 2) return;
    rightHeld = false;
    const item = event.target.closest && event.target.closest('[role="menuitem"]');
    if (open && pressOpened && menuArmed && item && menu.contains(item)) closeMenu(canvasPoint(event), item);
    pressOpened = false;
  });
  // Where the pointer is (for the menu's opening place), and whether it has moved since.
  let lastPointer = null;
  document.addEventListener("pointermove", (event) => {
    lastPointer = { x: event.clientX, y: event.clientY };
    if (open && (pointerAtOpen === null ||
                 Math.hypot(event.clientX - pointerAtOpen.x, event.clientY - pointerAtOpen.y) >= MOVED_PX)) {
      menuArmed = true;
    }
  }, true);
  document.addEventListener("pointerdown", (event) => {
    lastPointer = { x: event.clientX, y: event.clientY };
    if (open && menu.contains(event.target)) menuArmed = true;
  }, true);
  menu.tabIndex = -1;
  menu.addEventListener("keydown", (event) => {
    const all = items();
    const at = all.indexOf(document.activeElement);
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      const step = event.key === "ArrowDown" ? 1 : -1;
      const next = at < 0 ? (step > 0 ? 0 : all.length - 1) : (at + step + all.length) % all.length;
      all[next].focus();
    } else if (event.key === "Enter" && at >= 0) {
      closeMenu(openedAt, all[at]);
    } else if (event.key === "Escape") {
      closeMenu(openedAt);
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  });

  // ---- Drawing from the keyboard. With the canvas focused, the arrows move a cross over it
  // (with Shift ten pixels); Enter places a point there, or picks what is under it; with a point
  // picked the arrows move it, as a drag does (each burst of presses, up to a pause, one change
  // to undo), and Escape (or Enter) lets it go. Each step is said in a polite live region. The
  // cross goes when the mouse moves over the canvas; the program's own keys are as ever.
  const cross = document.getElementById("cross");
  const says = document.getElementById("keyboard-says");
  const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  const BURST_MS = 1000;  // a pause this long ends a burst of moves: one change
  const hand = { shown: false, x: 0, y: 0, held: null, dragging: false, timer: null };

  function handState() { return JSON.parse(Module.ccall("spline_hand_text", "string", [], [])); }
  function announce(text) { says.textContent = text; }
  function thing(state) { return state.mode === "triangle" ? "vertex" : "point"; }
  function showCross() {
    const scale = window.splinePage.scale();
    cross.style.left = hand.x * scale - 10.5 + "px";
    cross.style.top = hand.y * scale - 10.5 + "px";
    cross.style.display = hand.shown ? "block" : "none";
  }
  function startHand() {
    if (!hand.shown) {
      hand.shown = true;
      hand.x = Math.floor(program.width / 2);
      hand.y = Math.floor(program.height / 2);
    }
    showCross();
  }
  function endBurst() {
    clearTimeout(hand.timer);
    hand.timer = null;
    if (!hand.dragging) return;
    hand.dragging = false;
    touchStep(TOUCH.release, hand);
    announce(`${hand.held} moved to ${hand.x}, ${hand.y}`);
  }
  function letGo() {
    endBurst();
    if (hand.held) announce(`${hand.held} let go`);
    hand.held = null;
    Module._spline_drop_pick();
  }
  function moveHand(dx, dy) {
    hand.x = Math.min(Math.max(hand.x + dx, 0), program.width - 1);
    hand.y = Math.min(Math.max(hand.y + dy, 0), program.height - 1);
    showCross();
    if (!hand.held) {
      announce(`the cross at ${hand.x}, ${hand.y}`);
      return;
    }
    if (!hand.dragging) {
      hand.dragging = true;
      touchStep(TOUCH.press, { x: hand.fromX, y: hand.fromY });
    }
    touchStep(TOUCH.drag, hand);
    clearTimeout(hand.timer);
    hand.timer = setTimeout(endBurst, BURST_MS);
  }
  function enter() {
    if (hand.held) {
      letGo();
      return;
    }
    touchStep(TOUCH.hover, hand);
    const before = handState();
    if (before.picked) {
      hand.held = `${thing(before)} ${before.picked.number}`;
      hand.x = hand.fromX = Math.round(before.picked.x);
      hand.y = hand.fromY = Math.round(before.picked.y);
      showCross();
      announce(`${hand.held} picked: the arrows move it, Escape lets it go`);
      return;
    }
    touchStep(TOUCH.press, hand);
    touchStep(TOUCH.release, hand);
    const after = handState();
    if (after.count > before.count || after.mode !== before.mode) {
      announce(`${thing(after)} ${after.count} placed at ${hand.x}, ${hand.y}`);
    } else {
      announce("nothing placed here");
    }
    Module._spline_drop_pick();  // the cross moves on from the new point, not the point
  }
  window.addEventListener("keydown", (event) => {
    if (document.activeElement !== canvas || open || presenting || Module._spline_typing() !== 0 ||
        event.ctrlKey || event.metaKey || event.altKey) {
      return;
    }
    if (["Shift", "Control", "Alt", "Meta"].includes(event.key)) return;  // a modifier alone does nothing yet
    const arrow = ARROWS[event.key];
    if (!arrow && hand.dragging) endBurst();  // every other key after the move is done
    if (arrow && (hand.shown || !handState().picked)) {
      startHand();
      const [near, far] = handState().steps;  // the program's own, as its arrows nudge a point
      const step = event.shiftKey ? far : near;
      if (hand.held) {
        hand.fromX = hand.dragging ? hand.fromX : hand.x;
        hand.fromY = hand.dragging ? hand.fromY : hand.y;
      }
      moveHand(arrow[0] * step, arrow[1] * step);
    } else if (event.key === "Enter" && !event.repeat) {
      startHand();
      enter();
    } else if (event.key === "Escape" && hand.held) {
      letGo();
    } else {
      return;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
  }, true);
  canvas.addEventListener("pointermove", (event) => {
    if (event.pointerType === "mouse" && hand.shown && !hand.dragging) {
      hand.shown = false;
      hand.held = null;
      showCross();
    }
  });

  // ---- The drawing kept in the page's address, downloaded, copied as a link and opened.
  // The address after "#" is the drawing's JSON, compact, in base64url; it follows every
  // frame without adding history entries, so a reload keeps the work and the address is a link.
  const MEBIBYTE = 1 << 20;
  const message = document.getElementById("message");
  let shownDrawing = null;  // the compact JSON the address holds
  let afterFramePending = false;
  // The whole lesson goes into the address, which takes a while for a large one: it is written
  // when a change is made (a press, a key, a drop), but at most once every ADDRESS_EVERY_MS
  // however fast the changes come (a drag), the last of them always, and at once as the page goes.
  const ADDRESS_EVERY_MS = 250;
  let addressWrittenAt = -Infinity;
  let addressTimer = null;
  let tooLargeSaid = false;


  function say(text, error = false) {
    message.textContent = text;
    message.className = error ? "error" : "";
  }

  function toBase64url(text) {
    const bytes = new TextEncoder().encode(text);
    let binary = "";
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  // The bytes a link's part after # holds, as they are: the program's one reader judges them.
  function fromBase64url(code) {
    if (!/^[A-Za-z0-9_-]*$/.test(code)) throw new Error("not base64url");
    const binary = atob(code.replace(/-/g, "+").replace(/_/g, "/"));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  function drawingText() { return Module.ccall("spline_drawing_text", "string", [], []); }

  // ---- The drawing's title: in the field above the canvas, the page's title and the
  // downloads' names.
  const titleField = document.getElementById("title");
  function drawingTitle() { return Module.ccall("spline_drawing_title", "string", [], []); }
  let programName = document.title;  // the window's name the program gives
  // The field follows the program's title whenever that changes (an open, undo, redo), and is
  // otherwise left to the hand typing in it (a title the program refused stays there to mend).
  let titleShown = null;
  function showTitle() {
    const title = drawingTitle();
    if (title !== titleShown) {
      titleShown = title;
      if (titleField.value !== title) titleField.value = title;
    }
    document.title = title === "" ? programName : `${title} - ${programName}`;
  }
  // A name the usual file systems take: the characters they refuse, control characters (C0, DEL
  // and C1) and the marks that turn the direction of text (so a name never shows reversed)
  // become "-", spaces and dots are taken off the ends, a name Windows keeps for a device
  // (whatever follows its first dot: "con.txt", "COM¹") gets "_" before it, and a long one is
  // cut; "spline" when nothing is left.
  const FILE_NAME_MOST = 100;
  const REFUSED_IN_NAMES = /[\u0000-\u001f\u007f-\u009f<>:"/\\|?*\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069\u2028\u2029]/g;
  const DEVICE_NAME = /^(con|prn|aux|nul|conin\$|conout\$|com[0-9\u00b9\u00b2\u00b3]|lpt[0-9\u00b9\u00b2\u00b3])$/i;
  function fileName() {
    let name = drawingTitle().replace(REFUSED_IN_NAMES, "-").replace(/^[\s.]+|[\s.]+$/g, "");
    name = Array.from(name).slice(0, FILE_NAME_MOST).join("").replace(/[\s.]+$/, "");
    if (DEVICE_NAME.test(name.split(".")[0].trimEnd())) name = "_" + name;
    return name === "" ? "spline" : name;
  }
  titleField.addEventListener("input", () => {
    const error = Module.ccall("spline_set_drawing_title", "string", ["string"], [titleField.value]);
    if (error !== "") {
      say(error, true);
      return;
    }
    showTitle();
    keepAddress();
  });

  // ---- Every key as a button, from the program's own key table (one for each action it
  // offers): each names its key and what it does, says whether its overlay is on, and acts as
  // the key does. Each stands in the panel's group for its job (the program names it), before
  // the page's own buttons there.
  let keyButtons = [];

  function buttonsText() { return JSON.parse(Module.ccall("spline_key_buttons_text", "string", [], [])); }

  function makeKeyButtons() {
    for (const b of buttonsText()) {
      const button = document.createElement("button");
      button.type = "button";
      const keys = document.createElement("kbd");
      keys.textContent = b.keys;
      const words = document.createElement("span");
      words.textContent = b.text;
      button.append(keys, words);
      button.title = `${b.keys}: ${b.text}`;
      if (b.pressable) button.setAttribute("aria-pressed", String(b.pressed));
      button.className = "key";
      button.addEventListener("click", (event) => {
        Module._spline_press_key_button(b.index);
        backToCanvas(event);
      });
      const group = document.querySelector(`[data-group="${b.group}"]`) || document.querySelector('[data-group="edit"]');
      group.insertBefore(button, group.querySelector(":scope > :not(.key)"));
      keyButtons.push(button);
    }
  }

  function updateKeyButtons() {
    buttonsText().forEach((b, i) => {
      if (b.pressable) keyButtons[i].setAttribute("aria-pressed", String(b.pressed));
    });
  }

  // ---- The lesson: the shown step's caption in the field above the canvas (and, presenting,
  // large above the stage), "step 3 of 7" beside it; the handout; presenting.
  const captionField = document.getElementById("caption");
  const stepPlace = document.getElementById("step-place");
  const presentCaption = document.getElementById("present-caption");
  function showLesson() {
    const caption = Module.ccall("spline_lesson_caption", "string", [], []);
    const step = Module._spline_lesson_step();
    const steps = Module._spline_lesson_steps();
    if (document.activeElement !== captionField && captionField.value !== caption) captionField.value = caption;
    const where = `step ${step} of ${steps}`;
    if (stepPlace.textContent !== where) stepPlace.textContent = where;
    presentCaption.querySelector(".text").textContent = caption;
    presentCaption.querySelector(".step").textContent = where;
  }
  captionField.addEventListener("input", () => {
    const error = Module.ccall("spline_set_lesson_caption", "string", ["string"], [captionField.value]);
    if (error !== "") {
      say(error, true);
      return;
    }
    say("");
    showLesson();
    keepAddress();
  });

  function downloadHandout() {
    const name = `${fileName()}.html`;
    download(name, "text/html", Module.ccall("spline_handout_text", "string", [], []));
    say(`handout downloaded as ${name}`);
  }

  // The key buttons by action, pressed as their keys.
  function pressAction(action) {
    const b = buttonsText().find((button) => button.action === action);
    if (b) Module._spline_press_key_button(b.index);
    return b;
  }
  function actionOn(action) {
    const b = buttonsText().find((button) => button.action === action);
    return Boolean(b && b.pressed);
  }

  // Presenting: the stage full screen with Fit and thick lines on and the caption large above
  // it; Page Down and Page Up step as ever, a tap on the screen's right or left third steps on
  // or back, and Escape (or the browser's own way out of full screen) ends it, putting Fit and
  // thick lines back as they were.
  let presenting = null;  // {fit, thick}: as they were before
  function setFit(on) {
    setFitShown(on);
  }
  async function startPresenting() {
    if (presenting || !show.requestFullscreen) return;
    presenting = { fit, thick: actionOn("thick lines") };
    try {
      await show.requestFullscreen();
    } catch (e) {
      presenting = null;
      say("the browser did not allow full screen", true);
      return;
    }
    Module._spline_caption_in_canvas(0);
    pointerStill(false);
    setFit(true);
    if (!actionOn("thick lines")) pressAction("thick lines");
    showLesson();
    relayout();
    canvas.focus();
  }
  function stopPresenting() {
    if (!presenting) return;
    const was = presenting;
    presenting = null;
    pointerStill(false);
    Module._spline_caption_in_canvas(1);
    if (actionOn("thick lines") !== was.thick) pressAction("thick lines");
    setFit(was.fit);
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    relayout();
    updateKeyButtons();
  }
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement) stopPresenting();
    else relayout();
  });
  // Escape while presenting ends it, and only that (the program's Escape would turn the step's
  // overlays off).
  document.addEventListener("keydown", (event) => {
    if (presenting && event.key === "Escape") {
      event.preventDefault();
      event.stopImmediatePropagation();
      stopPresenting();
    }
  }, true);
  // A tap (a touch or a pen that does not move) or a click of the left button on the right or
  // left third steps on or back; the middle third is the canvas as ever. (The press held back
  // here is never the program's: no mouse events follow a pointerdown whose default is
  // prevented.)
  let tap = null;
  show.addEventListener("pointerdown", (event) => {
    if (!presenting || !event.isPrimary || (event.pointerType === "mouse" && event.button !== 0)) return;
    const box = canvas.getBoundingClientRect();
    const third = (event.clientX - box.left) / box.width;
    if (third > 1 / 3 && third < 2 / 3) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    tap = { id: event.pointerId, x: event.clientX, y: event.clientY, on: third >= 2 / 3 };
  }, true);
  show.addEventListener("pointerup", (event) => {
    if (!tap || event.pointerId !== tap.id) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const still = Math.hypot(event.clientX - tap.x, event.clientY - tap.y) < STILL_PX;
    if (still) pressAction(tap.on ? "next step" : "previous step");
    tap = null;
  }, true);
  show.addEventListener("pointercancel", () => { tap = null; }, true);
  // Presenting, the pointer hides once it has been still for POINTER_HIDES_MS, and shows again
  // as it moves.
  const POINTER_HIDES_MS = 2000;
  let stillTimer = null;
  function pointerStill(still) {
    clearTimeout(stillTimer);
    show.classList.toggle("still", still);
    if (!still && presenting) stillTimer = setTimeout(() => pointerStill(true), POINTER_HIDES_MS);
  }
  show.addEventListener("pointermove", () => { if (presenting) pointerStill(false); });

  // After a frame: the buttons, the lesson's fields and the title follow what it shows, and the
  // address follows what frames alone change (a drag, the probe moving on its timer) no oftener
  // than once every ADDRESS_EVERY_MS, the last of them always: the whole lesson is never written
  // out on every frame.
  function afterFrame() {
    afterFramePending = false;
    updateReadings();
    updateKeyButtons();
    showLesson();
    showTitle();
    keepAddress();
  }

  // ---- The readings beside the canvas: what the frame shows in numbers, as the program works
  // them out (spline_readings_text), redrawn only when they change.
  const readingU = document.getElementById("reading-u");
  const readingWeights = document.getElementById("reading-weights");
  const readingTable = document.getElementById("reading-table");
  const readingJoins = document.getElementById("reading-joins");
  let readingsShown = null;
  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }
  function weightsTable(weights, sum) {
    const table = document.createElement("table");
    const caption = document.createElement("caption");
    caption.textContent = "Each point's weight at u";
    caption.style.textAlign = "left";
    table.append(caption);
    const row = (cells, header) => {
      const tr = document.createElement("tr");
      for (const cell of cells) {
        const td = document.createElement(header ? "th" : "td");
        td.textContent = cell;
        if (header) td.scope = "col";
        tr.append(td);
      }
      table.append(tr);
    };
    row(["point", "weight"], true);
    for (const w of weights) row([String(w.point), w.weight], false);
    row(["sum", sum], false);
    return table;
  }
  function updateReadings() {
    const text = Module.ccall("spline_readings_text", "string", [], []);
    if (text === readingsShown) return;
    readingsShown = text;
    const r = JSON.parse(text);
    if (r.mode === "triangle") {
      setText(readingU, r.triangle ? `the weights at the cursor: ${r.triangle}` : "the weights at the cursor: b shows them here");
      readingWeights.replaceChildren();
      setText(readingTable, "");
      setText(readingJoins, "");
      return;
    }
    const probe = r.probe;
    setText(readingU, probe.on ? probe.u : probe.hint);
    readingWeights.replaceChildren(...(probe.on ? [weightsTable(probe.weights, probe.sum)] : []));
    setText(readingTable, probe.on && probe.table ? probe.table.join("\n") : "");
    readingTable.hidden = !(probe.on && probe.table);
    const joins = r.joins;
    setText(readingJoins, joins.on ? `joins: ${joins.joins.length ? joins.joins.join(", ") : "none"}; length ${joins.length}`
                                   : joins.hint);
  }

  function keepAddress() {
    const wait = addressWrittenAt + ADDRESS_EVERY_MS - performance.now();
    if (wait <= 0) {
      updateAddress();
    } else if (addressTimer === null) {
      addressTimer = setTimeout(updateAddress, wait);
    }
  }

  // Writes the drawing into the address when it changed. The program says, comparing values,
  // whether the lesson may have changed since it was last asked: only then is the whole lesson
  // written out as text. A lesson the reader could not take back (larger than a link or a file
  // may be) is never written: the address keeps the last one that fits, and the page says so.
  let lastText = null;  // the program's text the address was last made from
  function lessonChanged() { return Module.ccall("spline_lesson_changed", "number", [], []) !== 0; }
  function updateAddress() {
    clearTimeout(addressTimer);
    addressTimer = null;
    addressWrittenAt = performance.now();
    if (!lessonChanged() && lastText !== null) return;  // a hover, a frame, a key that changed nothing
    const text = drawingText();
    if (text === lastText) return;  // a hover's frame: nothing to write
    lastText = text;
    const compact = JSON.stringify(JSON.parse(text));
    const limit = Module.ccall("spline_drawing_limit", "number", [], []);
    if (new TextEncoder().encode(compact).length > limit) {
      if (!tooLargeSaid) {
        say(`the lesson is now larger than ${limit / MEBIBYTE} MiB, more than a link or a file may hold: ` +
            "the address keeps it as it was before; undo the last change", true);
        tooLargeSaid = true;
      }
      return;
    }
    tooLargeSaid = false;
    if (compact === shownDrawing) return;
    shownDrawing = compact;
    history.replaceState(null, "", "#" + toBase64url(compact));
  }

  // Opens a drawing's text: true when it opened; otherwise the message says why, and the
  // drawing on screen stays as it was.
  // The bytes go to the program as they came (no decoding on the way that could hide a NUL or
  // a byte that is not UTF-8), so the page refuses exactly what the desktop refuses.
  function openBytes(bytes, from) {
    const at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    const error = Module.ccall("spline_open_drawing_bytes", "string", ["number", "number"], [at, bytes.length]);
    Module._free(at);
    if (error !== "") {
      say(`${from} is not a drawing this page can open: ${error}`, true);
      return false;
    }
    const notice = Module.ccall("spline_drawing_notice", "string", [], []);
    say(notice === "" ? `opened ${from}` : `opened ${from}; ${notice}`);
    showTitle();
    return true;
  }

  // Opens the drawing the address holds; one that is not a drawing says so, and the address is
  // put back to the drawing on screen.
  function openFromAddress() {
    const code = location.hash.slice(1);
    if (code === "") return;
    let bytes = null;
    try {
      bytes = fromBase64url(code);
    } catch (e) {
      say("the link holds no drawing: its part after # is not one this page wrote", true);
    }
    if (bytes === null || !openBytes(bytes, "the link")) {
      if (frames === 0) {
        // At start-up the address is the work a reload should bring back: one the page could
        // not read is left as it is until the drawing on screen changes.
        lessonChanged();  // the lesson as it stands is the one the address is left for
        lastText = drawingText();
        shownDrawing = JSON.stringify(JSON.parse(lastText));
      } else {
        shownDrawing = null;  // a bad link pasted: the address is put back to the drawing shown
        lastText = null;
        updateAddress();
      }
    }
  }

  // A link pasted into this tab changes only the part after #, so the page does not reload: it
  // follows the address itself (its own writes replace the address without this event).
  window.addEventListener("hashchange", openFromAddress);

  function download(name, type, data) {
    const url = URL.createObjectURL(new Blob([data], { type }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function pictureText() { return Module.ccall("spline_picture_text", "string", [], []); }

  // The PNG's size in pixels: the canvas's own (its backing store, with Fit and the screen's
  // density), or the program's pixels times the chosen scale.
  const pngScale = document.getElementById("png-scale");
  function pngSize() {
    const scale = Number(pngScale.value);
    if (scale === 0) return { width: canvas.width, height: canvas.height };
    return { width: program.width * scale, height: program.height * scale };
  }

  // The PNG is drawn from the SVG picture at its own size, so it is sharp at any scale.
  function downloadPng() {
    const svg = pictureText();
    const image = new Image();
    image.onload = () => {
      const c = document.createElement("canvas");
      const size = pngSize();
      c.width = size.width;
      c.height = size.height;
      c.getContext("2d").drawImage(image, 0, 0, size.width, size.height);
      const name = `${fileName()}.png`;
      c.toBlob((blob) => { download(name, "image/png", blob); say(`picture downloaded as ${name}`); });
    };
    image.onerror = () => say("the picture could not be made into a PNG", true);
    image.src = "data:image/svg+xml;base64," + btoa(unescape(encodeURIComponent(svg)));
  }

  function keep(what) {
    if (what === 2) {
      downloadHandout();
    } else if (what === 0) {
      // As the desktop's Ctrl+S: a file no build could open again is not handed out.
      const text = drawingText();
      const limit = Module.ccall("spline_drawing_limit", "number", [], []);
      if (new TextEncoder().encode(text).length > limit) {
        say(`the lesson is larger than the ${limit / MEBIBYTE} MiB a drawing's file may have; it is not downloaded`, true);
        return;
      }
      const name = `${fileName()}.json`;
      download(name, "application/json", text);
      say(`drawing downloaded as ${name}`);
    } else {
      const name = `${fileName()}.svg`;
      download(name, "image/svg+xml", pictureText());
      say(`picture downloaded as ${name}`);
    }
  }

  async function openFile(file) {
    if (!file) return;
    // The program's own limit, asked before the file is read: a huge file is never read whole.
    const limit = Module.ccall("spline_drawing_limit", "number", [], []);
    if (file.size > limit) {
      say(`${file.name} is larger than ${limit / MEBIBYTE} MiB, too large for a drawing`, true);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      say(`${file.name} cannot be read`, true);
      return;
    }
    if (bytes.length === 0) {
      say(`${file.name} is empty`, true);
      return;
    }
    openBytes(bytes, file.name);
  }

  fitButton.addEventListener("click", (event) => {
    fitChosen = true;
    setFitShown(!fit);
    relayout();
    backToCanvas(event);
  });
  document.getElementById("copy-link").addEventListener("click", async (event) => {
    updateAddress();
    try {
      await navigator.clipboard.writeText(location.href);
      say("link copied");
    } catch (e) {
      say("copy this link from the address bar: " + location.href);
    }
    backToCanvas(event);
  });
  document.getElementById("download-drawing").addEventListener("click", (event) => { keep(0); backToCanvas(event); });
  document.getElementById("download-svg").addEventListener("click", (event) => { keep(1); backToCanvas(event); });
  document.getElementById("download-png").addEventListener("click", (event) => { downloadPng(); backToCanvas(event); });
  document.getElementById("download-handout").addEventListener("click", (event) => {
    downloadHandout();
    backToCanvas(event);
  });
  document.getElementById("present").addEventListener("click", () => { startPresenting(); });
  // u typed exactly: Enter in the field puts the probe there, as g, the number and Enter do on
  // the canvas; a number the program refuses says why.
  const probeField = document.getElementById("probe-u");
  probeField.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    const error = Module.ccall("spline_probe_at", "string", ["string"], [probeField.value.trim()]);
    if (error === "") {
      say(`the probe is at u = ${probeField.value.trim()}`);
      keepAddress();
    } else {
      say(`"${probeField.value}": ${error}`, true);
    }
  });
  const picker = document.getElementById("open-file");
  picker.addEventListener("change", () => { openFile(picker.files[0]); picker.value = ""; });
  canvas.addEventListener("dragover", (event) => { event.preventDefault(); event.dataTransfer.dropEffect = "copy"; });
  canvas.addEventListener("drop", (event) => {
    event.preventDefault();
    openFile(event.dataTransfer.files[0]);
    canvas.focus();
  });

  function print(line) {
    const entry = document.createElement("div");
    entry.textContent = line;
    log.appendChild(entry);
    while (log.childElementCount > LOG_LINES) log.removeChild(log.firstElementChild);
    log.scrollTop = log.scrollHeight;
    console.log(line);
  }

  // The runtime's GL emulation announces itself on its error stream as it starts; that notice
  // is the toolchain's, not the program's, and is dropped. Anything else it says is shown.
  const TOOLCHAIN_NOTICE = /^WARNING: using emscripten GL /;
  window.Module = {
    canvas,
    print,
    // A drawing in the address is opened before the program's first frame; the key buttons
    // come from the program's key table.
    onRuntimeInitialized: () => { openFromAddress(); makeKeyButtons(); },
    printErr: (line) => { if (!TOOLCHAIN_NOTICE.test(line)) console.error(line); },
  };
  canvas.focus();
})();
