// The file choosers of the page: a stored file, or one from the visitor's
// disk (or dropped on the page) for opening; a name in the page's storage for
// saving. The answer is the file's name in the machine's folder (its current
// folder), so that the title, the boxes and a saved state name the file, not
// a path inside the page.
import { ICON } from "d328-constants";
import { handle, reply } from "./bridge.js";
import { askQuestion, fieldPressing, openDialog } from "./dialogs.js";
import { baseName, isStored, safeName, storedFiles, storeUploads, takeDrops, takePendingChoice } from "./files.js";

// Whether a name fits a chooser's pattern ("*.txt", "*.state;*.d328").
export function matches(name, pattern) {
  if (!pattern || pattern === "*.*" || pattern === "*") return true;
  return pattern.split(";").some((p) => {
    const re = new RegExp("^" + p.trim().replace(/[.+^${}()|[\]\\]/g, "\\$&").replace(/\*/g, ".*")
      .replace(/\?/g, ".") + "$", "i");
    return re.test(name);
  });
}

function openChooser(filterText, pattern) {
  let endDrops = () => {};
  return new Promise((resolve) => {
    const content = document.createElement("div");
    const intro = document.createElement("div");
    intro.textContent = `${filterText} (${pattern})`;
    const list = document.createElement("ul");
    let choose = () => {};
    for (const f of storedFiles().filter((f) => matches(f.name, pattern))) {
      const li = document.createElement("li");
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = f.name;
      b.addEventListener("click", () => choose(() => resolve(f.name)));
      li.append(b);
      list.append(li);
    }
    const disk = document.createElement("label");
    disk.className = "upload";
    disk.textContent = "From your disk...";
    const input = document.createElement("input");
    input.type = "file";
    input.id = "chooser-upload";
    disk.append(input);
    // A stored file, one from the disk or one dropped on the page closes the chooser with its name.
    const takeFiles = async (files) => {
      const names = await storeUploads(files);
      if (names.length) choose(() => resolve(names[0]));
    };
    input.addEventListener("change", () => takeFiles(input.files));
    content.append(intro, list, disk);
    const finish = openDialog("Open", content, ICON.none, [["Cancel", () => resolve(null)]], () => resolve(null), (name) => {
      if (!isStored(name)) return false;
      resolve(name);
      return true;
    });
    choose = (action) => finish(action);
    endDrops = takeDrops(takeFiles);
  }).finally(() => endDrops());
}

function saveChooser(filterText, pattern, proposed) {
  return new Promise((resolve) => {
    const content = document.createElement("div");
    const intro = document.createElement("div");
    intro.textContent = `${filterText} (${pattern})`;
    const input = fieldPressing("Save");
    input.value = baseName(proposed);
    content.append(intro, input);
    // A name already stored is replaced only after a question, as the
    // desktop's chooser asks; Cancel there comes back to this dialog.
    const take = (text) => {
      const name = safeName(text);
      if (name === null) {
        resolve(null);
        return false;
      }
      if (!isStored(name)) {
        resolve(name);
        return true;
      }
      askQuestion("Save", `A file named "${name}" already exists. Do you want to replace it?`, ICON.question,
                  [["Replace", () => resolve(name)],
                   ["Cancel", () => saveChooser(filterText, pattern, name).then(resolve)]]);
      return true;
    };
    openDialog("Save", content, ICON.none, [["Save", () => take(input.value)], ["Cancel", () => resolve(null)]],
      () => resolve(null), take);
    input.focus();
    input.select();
  });
}

handle("chooseFile", (save, filterText, pattern, proposed) => {
  const picked = save ? null : takePendingChoice();
  if (picked) {
    reply(0, picked);
    return;
  }
  (save ? saveChooser(filterText, pattern, proposed) : openChooser(filterText, pattern)).then((name) => reply(0, name));
});
