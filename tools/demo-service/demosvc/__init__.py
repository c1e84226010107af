"""A stand-in TV service for trying Vesk TV without a subscription."""
