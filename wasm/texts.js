// The script side of the texts that cross between the page and the core (wasm/texts.h): one
// call per text or per list of texts. Texts are encoded by the page's TextEncoder and decoded by
// its TextDecoder; a short text is copied unit by unit instead while it is ASCII, which gives
// the same bytes and the same string.
mergeInto(LibraryManager.library, {
  // The byte order mark of a text's start stays in the text.
  $pageDecoder: "=new TextDecoder('utf-8', { ignoreBOM: true })",
  $pageEncoder: '=new TextEncoder()',
  // Longer texts go straight to the encoder or decoder, whose call then costs little beside them.
  $shortText: '=64',

  // Writes the UTF-8 of the string at `at`, where three bytes per UTF-16 unit are free (no
  // character takes more), and answers the bytes written. A lone surrogate becomes U+FFFD.
  $writeUtf8__deps: ['$pageEncoder', '$shortText'],
  $writeUtf8: function (text, at) {
    const length = text.length;
    if (length <= shortText) {
      let i = 0;
      for (let unit; i < length && (unit = text.charCodeAt(i)) < 0x80; i++) HEAPU8[at + i] = unit;
      if (i === length) return length;
    }
    return pageEncoder.encodeInto(text, HEAPU8.subarray(at, at + 3 * length)).written;
  },

  // The string of the UTF-8 bytes at `at`.
  $readUtf8__deps: ['$pageDecoder', '$shortText'],
  $readUtf8: function (at, size) {
    if (size <= shortText) {
      let text = '';
      for (let i = 0; i < size; i++) {
        const byte = HEAPU8[at + i];
        if (byte >= 0x80) return pageDecoder.decode(HEAPU8.subarray(at, at + size));
        text += String.fromCharCode(byte);
      }
      return text;
    }
    return pageDecoder.decode(HEAPU8.subarray(at, at + size));
  },

  // A new block of `size` bytes of the core's memory, which the caller frees.
  $textBlock__deps: ['malloc'],
  $textBlock: function (size) {
    const at = _malloc(size);
    if (at === 0) abort('no memory for a text of the page');
    return at;
  },

  // The value as a string (String() of it), written as UTF-8 at `local` when its `room` bytes
  // hold three per unit or else into a new block; answers where, and stores the size at `size`.
  pageTextUtf8__deps: ['$Emval', '$writeUtf8', '$textBlock'],
  pageTextUtf8: function (handle, local, room, size) {
    const text = String(Emval.toValue(handle));
    const at = 3 * text.length <= room ? local : textBlock(3 * text.length);
    HEAPU32[size >> 2] = writeUtf8(text, at);
    return at;
  },

  // The [key, value] pairs of strings in the value, in order, as one block of the core's memory
  // that the caller frees: the number of pairs, each text's size in bytes, then every text's
  // UTF-8 one after the other. Anything but an array, and every entry that is not an array
  // whose first two items are strings, is passed over.
  pagePairsUtf8__deps: ['$Emval', '$writeUtf8', '$textBlock'],
  pagePairsUtf8: function (handle) {
    const pairs = Emval.toValue(handle);
    const texts = [];
    let units = 0;
    if (Array.isArray(pairs)) {
      for (let i = 0; i < pairs.length; i++) {
        const pair = pairs[i];
        if (
          Array.isArray(pair) &&
          pair.length >= 2 &&
          typeof pair[0] === 'string' &&
          typeof pair[1] === 'string'
        ) {
          texts.push(pair[0], pair[1]);
          units += pair[0].length + pair[1].length;
        }
      }
    }
    const block = textBlock(4 + 4 * texts.length + 3 * units);
    HEAPU32[block >> 2] = texts.length / 2;
    let at = block + 4 + 4 * texts.length;
    texts.forEach((text, i) => {
      const size = writeUtf8(text, at);
      HEAPU32[(block >> 2) + 1 + i] = size;
      at += size;
    });
    return block;
  },

  // The UTF-8 bytes at `at` as a string.
  utf8Text__deps: ['$Emval', '$readUtf8'],
  utf8Text: function (at, size) {
    return Emval.toHandle(readUtf8(at, size));
  },

  // `count` texts stored one after the other at `at`, with each text's size in bytes and its
  // length in UTF-16 units at `table`, as an array of strings (`width` 1) or of [key, value]
  // pairs (`width` 2). Well-formed UTF-8 is decoded in one call and cut at the lengths; other
  // bytes are decoded text by text, each malformed sequence a U+FFFD of its own text.
  utf8Texts__deps: ['$Emval', '$pageDecoder', '$readUtf8'],
  utf8Texts: function (at, table, count, wellFormed, width) {
    const sizes = HEAPU32.subarray(table >> 2, (table >> 2) + 2 * count);
    const texts = new Array(count);
    if (wellFormed) {
      let bytes = 0;
      for (let i = 0; i < count; i++) bytes += sizes[2 * i];
      const all = pageDecoder.decode(HEAPU8.subarray(at, at + bytes));
      for (let i = 0, unit = 0; i < count; i++) {
        texts[i] = all.slice(unit, unit + sizes[2 * i + 1]);
        unit += sizes[2 * i + 1];
      }
    } else {
      for (let i = 0; i < count; i++) {
        texts[i] = readUtf8(at, sizes[2 * i]);
        at += sizes[2 * i];
      }
    }
    if (width === 1) return Emval.toHandle(texts);
    const pairs = new Array(count / 2);
    for (let i = 0; i < pairs.length; i++) pairs[i] = [texts[2 * i], texts[2 * i + 1]];
    return Emval.toHandle(pairs);
  },
});
