EF (Eat1 && Eat3);
EF (Eat1 && Eat2);
AG (EF (Idle1));
