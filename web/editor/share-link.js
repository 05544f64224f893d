// A source carried in the page's address: "#name=NAME&src=DATA", DATA the
// source's UTF-8 bytes compressed (deflate-raw, the browser's
// CompressionStream) and written in base64url.
const FORMAT = "deflate-raw";
// A link's source may be at most this long once inflated (a safe bound for
// a text pasted into the address).
const MAX_SOURCE = 1 << 20;

function toBase64url(bytes) {
  let s = "";
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64url(text) {
  const s = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(s, (c) => c.charCodeAt(0));
}

async function pipe(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  const reader = out.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > MAX_SOURCE) {
      await reader.cancel();
      throw new Error("the link's source is too long");
    }
    parts.push(value);
  }
  return new Uint8Array(await new Blob(parts).arrayBuffer());
}

// The hash of a link carrying `source` under `name`.
export async function sourceHash(name, source) {
  const packed = await pipe(new TextEncoder().encode(source), new CompressionStream(FORMAT));
  return `#name=${encodeURIComponent(name)}&src=${toBase64url(packed)}`;
}

// The {name, source} a hash carries, or null when it carries none; throws
// on a source that does not decode.
export async function sourceOfHash(hash) {
  const params = new URLSearchParams(String(hash).replace(/^#/, ""));
  const data = params.get("src");
  if (!data) return null;
  const bytes = await pipe(fromBase64url(data), new DecompressionStream(FORMAT));
  return { name: params.get("name") || "program", source: new TextDecoder("utf-8", { fatal: true }).decode(bytes) };
}
