// The on-screen keyboard: a phone opens it only for a text element of the page, so while a text
// field of the game has the focus, a hidden input element has it too. What is typed there goes to
// the game as SDL's text and key events (app: platform/input/keyboard_web.cpp), and the element's
// own key events stay away from SDL, which would type every character a second time.
(function () {
  // SDL's key codes of the keys that type nothing.
  var keys = { Backspace: 8, Enter: 13, Escape: 27 };
  // One character stays in the element, so that a Backspace has something to delete and is
  // reported by every on-screen keyboard.
  var kept = ' ';
  var element = null;

  function make() {
    element = document.createElement('input');
    element.type = 'text';
    element.autocomplete = 'off';
    element.setAttribute('autocapitalize', 'off');
    element.setAttribute('autocorrect', 'off');
    element.setAttribute('aria-hidden', 'true');
    element.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;' +
                            'border:0;padding:0;font-size:16px;pointer-events:none;';
    element.value = kept;
    element.addEventListener('input', function (event) {
      if (event.inputType && event.inputType.indexOf('delete') === 0) {
        Module.ccall('catnip_key', null, ['number'], [keys.Backspace]);
      } else if (!event.isComposing) {
        var typed = element.value.slice(kept.length);
        for (var ch of typed) Module.ccall('catnip_typed', null, ['string'], [ch]);
      }
      if (!event.isComposing) element.value = kept;
    });
    element.addEventListener('compositionend', function () {
      var typed = element.value.slice(kept.length);
      for (var ch of typed) Module.ccall('catnip_typed', null, ['string'], [ch]);
      element.value = kept;
    });
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      element.addEventListener(type, function (event) {
        event.stopPropagation();
        if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) {
          Module.ccall('catnip_key', null, ['number'], [keys[event.key]]);
          event.preventDefault();
        }
      });
    });
    document.body.appendChild(element);
  }

  Module['catnipKeyboard'] = function (open) {
    if (!element) make();
    if (open) {
      element.value = kept;
      element.focus({ preventScroll: true });
    } else {
      element.blur();
    }
  };
})();
