// An order form in Vue: v-model on the field (its `input` events in, its value out).
import { createApp, h, onBeforeUnmount, onMounted, ref } from 'vue';
import { attach } from 'tamlor';
import 'tamlor/tamlor.css';

const TamlorInput = {
  props: ['modelValue', 'settings', 'id'],
  emits: ['update:modelValue'],
  setup(props, { emit }) {
    const element = ref(null);
    let field = null;
    onMounted(() => (field = attach(element.value, props.settings)));
    onBeforeUnmount(() => field?.then((f) => f.detach()));
    return () =>
      h('input', { id: props.id, ref: element, value: props.modelValue, onInput: (event) => emit('update:modelValue', event.target.value) });
  },
};

const OrderForm = {
  setup() {
    const amount = ref('');
    const date = ref('2024-05-17');
    const renders = ref(0);
    return () =>
      h('form', [
        h(TamlorInput, { id: 'amount', modelValue: amount.value, 'onUpdate:modelValue': (v) => (amount.value = v), settings: { EditStyle: 3, DecPlace: 2 } }),
        h(TamlorInput, { id: 'date', modelValue: date.value, 'onUpdate:modelValue': (v) => (date.value = v), settings: { EditStyle: 4, Separator: '-' } }),
        h('button', { type: 'button', id: 'rerender', onClick: () => renders.value++ }, 're-render'),
        h('button', { type: 'button', id: 'clear', onClick: () => (amount.value = '') }, 'clear'),
        h('output', { id: 'state' }, JSON.stringify({ amount: amount.value, date: date.value, renders: renders.value })),
      ]);
  },
};

createApp(OrderForm).mount('#app');
