// The designer's canvas: each component of the open document shown as a
// widget of its own (the report page, its bands, the printable controls on
// them) that hands its mouse to the designer window. Every edit goes to the
// component of the document model, so that the save writes what is seen.
#pragma once

#include <QScrollArea>
#include <QWidget>

class TComponenteGerador;
class TfrmPrincipalGerador;

class TItemDesenho : public QWidget {
    Q_OBJECT
public:
    enum Tipo { Relatorio, Banda, Controle, Grafico };
    TItemDesenho(TfrmPrincipalGerador& janela, TComponenteGerador* componente, Tipo tipo, QWidget* pai);

    TComponenteGerador* Componente() const { return m_componente; }
    Tipo TipoItem() const { return m_tipo; }
    bool EhBanda() const { return m_tipo == Banda; }
    bool EhRelatorio() const { return m_tipo == Relatorio; }
    bool EhGrafico() const { return m_tipo == Grafico; }
    bool EhControle() const { return m_tipo == Controle; }
    QString Nome() const;
    QString Classe() const;

    // Position and size as the document keeps them (pixels at zoom 100).
    int Left() const;
    int Top() const;
    int Largura() const;
    int Altura() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetLargura(int v);
    void SetAltura(int v);
    void MoveDe(int dx, int dy);
    // Geometry, name and hint from the component.
    void Sincroniza();
    // The items on this one (the controls of a band, the bands of the report).
    QList<TItemDesenho*> Filhos() const;
    TItemDesenho* Pai() const;

    bool Marcado = false;   // draws its handles
    bool Guias = false;     // a band draws the guide lines of this child
    // The hint: name, class, position and size.
    QString TextoDica() const;
    // The cursor the edge under (x, y) gives (document pixels).
    Qt::CursorShape AjustaCursor(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QPoint Local(const QPointF& p) const;
    double Escala() const;
    TfrmPrincipalGerador& m_janela;
    TComponenteGerador* m_componente;
    Tipo m_tipo;
};

// The scroll box of the canvas: it hands the keys to the designer first and
// scrolls by 8 pixels a wheel step (50 with Ctrl).
class TScrollAreaGerador : public QScrollArea {
    Q_OBJECT
public:
    TScrollAreaGerador(TfrmPrincipalGerador& janela, QWidget* pai);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TfrmPrincipalGerador& m_janela;
};
