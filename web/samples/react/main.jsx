// An order form in React: the amount and the date are the app's state; each field reports its
// edits through `input` events and takes the state back as its value.
import React, { StrictMode, useEffect, useRef, useState } from 'react';
import { createRoot } from 'react-dom/client';
import { attach, ready } from 'tamlor';
import wasm from 'tamlor/tamlor-engine.wasm';
import 'tamlor/tamlor.css';

// esbuild gives the .wasm's URL; the engine loads from there on the first attach.
ready({ wasm });

function TamlorInput({ value, onChange, settings, id }) {
  const element = useRef(null);
  useEffect(() => {
    const field = attach(element.current, settings);
    return () => field.then((f) => f.detach());
  }, []);
  return <input id={id} ref={element} value={value} onChange={(event) => onChange(event.target.value)} />;
}

function OrderForm() {
  const [amount, setAmount] = useState('');
  const [date, setDate] = useState('2024-05-17');
  const [renders, setRenders] = useState(0);
  return (
    <form>
      <TamlorInput id="amount" value={amount} onChange={setAmount} settings={{ EditStyle: 3, DecPlace: 2 }} />
      <TamlorInput id="date" value={date} onChange={setDate} settings={{ EditStyle: 4, Separator: '-' }} />
      <button type="button" id="rerender" onClick={() => setRenders(renders + 1)}>re-render</button>
      <button type="button" id="clear" onClick={() => setAmount('')}>clear</button>
      <output id="state">{JSON.stringify({ amount, date, renders })}</output>
    </form>
  );
}

createRoot(document.getElementById('root')).render(
  <StrictMode>
    <OrderForm />
  </StrictMode>,
);
