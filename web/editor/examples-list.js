// The examples of the page (examples/index.json: each name with what it
// needs), fetched once.
let list = null;

export function examplesList() {
  if (!list) list = fetch("examples/index.json").then((r) => r.json());
  return list;
}
