// The handheld's page: shows the state the server pushes (an event stream,
// the state whole at each change) and, on the page's own terminal, sends
// what the person does: keys, text, clicks at screen pixels.
"use strict";
(() => {
  const body = document.body;
  const feedUrl = body.dataset.feed;
  const inputUrl = body.dataset.input;  // empty: a watch page, read-only
  const $ = (id) => document.getElementById(id);
  const picture = $("picture"), keys = $("keys"), screenBox = $("screen");
  let state = {};
  let chosen = 0;          // the program chosen on the home screen
  let busyTimer = null;

  // ---- what the server pushes ----------------------------------------
  let source = null, lastHeard = 0;
  function connect() {
    if (source) source.close();
    source = new EventSource(feedUrl);
    source.onopen = () => { lastHeard = Date.now(); $("lost").hidden = true; };
    source.onmessage = (e) => { lastHeard = Date.now(); $("lost").hidden = true; show(JSON.parse(e.data)); };
    source.addEventListener("ping", () => { lastHeard = Date.now(); $("lost").hidden = true; });
    source.onerror = () => { if (state.phase !== "closed") $("lost").hidden = false; };
  }
  // The server says something every few seconds; silence is a lost server,
  // and a closed stream is opened again until the server answers.
  setInterval(() => {
    if (state.phase === "closed") return;  // a watched session that has ended
    if (Date.now() - lastHeard > 8000 || (source && source.readyState === EventSource.CLOSED)) {
      $("lost").hidden = false;
      connect();
      lastHeard = Date.now();
    }
  }, 2000);
  connect();

  function editFocused() {
    const s = state.screen;
    if (!s || s.box) return false;
    return (s.controls || []).some((c) => c.focused && c.class.toLowerCase() === "edit");
  }

  function show(next) {
    state = next;
    const phase = state.phase || "home";
    body.dataset.phase = phase;
    const home = phase === "home";
    $("home").hidden = !home;
    if (home) showHome(); 
    if (state.png && !home) picture.src = "data:image/png;base64," + state.png;
    picture.style.visibility = home || !state.png ? "hidden" : "visible";
    showHardware(state.hardware || {}, phase);
    $("asleep").hidden = phase !== "suspended";
    showBusy(phase === "busy" ? state.busy : null);
    const rejected = state.screen && state.screen.rejected;
    $("status").textContent = rejected ? "Not taken: " + rejected : state.status || "";
    const debug = $("debug");
    if (debug.textContent !== (state.debug || "")) {
      debug.textContent = state.debug || "";
      debug.scrollTop = debug.scrollHeight;
    }
    if (phase === "closed") $("status").textContent = "The session has ended.";
    document.title = (state.program ? state.program + " — " : "") + "terminal-sim";
  }

  function showHome() {
    const list = $("programs");
    const programs = state.programs || [];
    chosen = Math.min(chosen, Math.max(programs.length - 1, 0));
    list.replaceChildren(...programs.map((p, i) => {
      const li = document.createElement("li");
      li.textContent = p.name;
      li.dataset.program = p.name;
      const about = document.createElement("small");
      about.textContent = p.about;
      li.append(about);
      if (i === chosen) li.className = "chosen";
      li.addEventListener("click", () => start(p.name));
      return li;
    }));
  }

  function setting(hardware, name) { return (hardware.settings || {})[name]; }

  function showHardware(hardware, phase) {
    const rows = $("rows");
    rows.replaceChildren(...(hardware.rows || []).map(([label, value]) => {
      const tr = document.createElement("tr");
      for (const text of [label, value]) {
        const td = document.createElement("td");
        td.textContent = text;
        tr.append(td);
      }
      return tr;
    }));
    $("gprs-led").classList.toggle("on", setting(hardware, "gprs-power") === "on");
    $("wlan-led").classList.toggle("on", setting(hardware, "wlan-power") === "on");
    const asleep = phase === "suspended";
    $("hal-led").classList.toggle("asleep", asleep);
    $("hal-led").classList.toggle("on", !asleep);
    $("hal-text").textContent = asleep ? "suspended" : "awake";
    // The backlight as the screen's brightness: level 0 is nearly dark, 100 and up full.
    const level = Number(setting(hardware, "backlight-level"));
    const known = Number.isFinite(level);
    const brightness = known ? 0.15 + 0.85 * Math.min(Math.max(level, 0), 100) / 100 : 1;
    $("dim").style.opacity = String(1 - brightness);
    $("dim").dataset.level = known ? String(level) : "";
    $("backlight-meter").value = known ? Math.min(level, 100) : 0;
    $("backlight-text").textContent = known ? "level " + level : "";
  }

  function showBusy(ms) {
    clearInterval(busyTimer);
    $("busy").hidden = ms == null;
    if (ms == null) return;
    const since = performance.now();
    const tick = () => {
      const left = Math.max(0, ms - (performance.now() - since)) / 1000;
      $("busy-text").textContent = "busy: " + left.toFixed(1) + " s of " + (ms / 1000).toFixed(1) + " s";
    };
    tick();
    busyTimer = setInterval(tick, 100);
  }

  // ---- what the person does ------------------------------------------
  if (!inputUrl) {
    $("watching").hidden = false;
    $("watching").textContent = "Watching a WebDriver session: read-only.";
    $("help").hidden = true;
    keys.disabled = true;
    return;
  }

  // One input after another, in the order the person made them: requests
  // in flight at once may reach the server in any order.
  let queue = Promise.resolve();
  function send(input) {
    queue = queue.then(() => fetch(inputUrl, { method: "POST", headers: { "Content-Type": "application/json" },
                                              body: JSON.stringify(input) })
      .then((r) => r.ok ? null : r.json().then((e) => { $("status").textContent = e.error || r.statusText; }))
      .catch(() => { $("lost").hidden = false; }));
    return queue;
  }
  function start(name) { send({ start: name }); }

  const named = { Tab: "Tab", Enter: "Enter", Escape: "Esc", ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left",
                  ArrowRight: "Right", Home: "Home", End: "End", Backspace: "Backspace", Delete: "Delete" };

  function homeKey(e) {
    const programs = state.programs || [];
    if (e.key === "ArrowDown" || e.key === "ArrowUp" || e.key === "Tab") {
      const step = e.key === "ArrowUp" || (e.key === "Tab" && e.shiftKey) ? -1 : 1;
      chosen = (chosen + step + programs.length) % Math.max(programs.length, 1);
      showHome();
    } else if ((e.key === "Enter" || e.key === " ") && programs[chosen]) {
      start(programs[chosen].name);
    } else if (/^[1-9]$/.test(e.key) && programs[Number(e.key) - 1]) {
      start(programs[Number(e.key) - 1].name);
    } else {
      return;
    }
    e.preventDefault();
  }

  keys.addEventListener("keydown", (e) => {
    if (e.isComposing || e.keyCode === 229) return;  // the input method's own keys
    const phase = state.phase;
    if (phase === "suspended") { e.preventDefault(); send({ wake: true }); return; }
    if (phase === "home") { homeKey(e); return; }
    if (e.key === "F2") { e.preventDefault(); send({ check: true }); return; }
    let name = named[e.key];
    if (e.key === "Tab" && e.shiftKey) name = "Shift-Tab";
    if (e.key === " " && !editFocused()) name = "Space";
    if (e.ctrlKey || e.altKey || e.metaKey) return;  // the browser's own: paste, reload
    if (name) { e.preventDefault(); send({ key: name }); }
  });
  // Text, typed, pasted or composed by an input method, goes as it is.
  function flushText() {
    const text = keys.value;
    keys.value = "";
    if (!text || state.phase !== "running") return;
    if (editFocused()) send({ text });
  }
  keys.addEventListener("input", (e) => { if (!e.isComposing) flushText(); });
  keys.addEventListener("compositionend", () => setTimeout(flushText, 0));

  screenBox.addEventListener("mousedown", (e) => {
    e.preventDefault();
    keys.focus();
    if (state.phase === "suspended") { send({ wake: true }); return; }
    if (state.phase !== "running" || e.target !== picture) return;
    const r = picture.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * 240 / r.width), y = Math.floor((e.clientY - r.top) * 320 / r.height);
    send({ point: [x, y] });
  });
  // The keyboard is the page's wherever the person clicks.
  document.addEventListener("mousedown", (e) => { if (!screenBox.contains(e.target)) setTimeout(() => keys.focus(), 0); });
  keys.focus();
})();
