/*
 * Supplies the building blocks that exam report forms share: period fields, code lists with their
 * search, option groups, the closing row of buttons and a page break per group. The builders
 * create named widgets and hand them back through reference parameters or the return value,
 * keeping nothing themselves. Where both are passed, pai becomes the parent of the widgets and
 * dono receives the key events of the edits. The searches for single tables all go through
 * Pesquisa().
 */
#include "URelExamesComum.h"

#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UExamesPesquisa.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace RelExames {

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

// Takes row 0 of the grid, columns 0 to 3, so lists placed in the same grid start at row 1.
void Periodo(QWidget* dono, QWidget* pai, QGridLayout* g, QLineEdit*& inicial, QLineEdit*& final)
{
    inicial = componente<QLineEdit>(pai, "mk_data_inicial");
    final = componente<QLineEdit>(pai, "mk_data_final");
    for (QLineEdit* e : {inicial, final}) {
        e->setInputMask(S("99/99/9999;_"));
        e->setMaximumWidth(90);
        e->installEventFilter(dono);
    }
    g->addWidget(rotulo(S("Data Inicial:"), inicial, pai), 0, 0);
    g->addWidget(inicial, 0, 1);
    g->addWidget(rotulo(S("Data Final:"), final, pai), 0, 2);
    g->addWidget(final, 0, 3);
}

void Lista(QWidget* dono, QWidget* pai, QGridLayout* g, int linha, const QString& texto, const char* nomeCheck,
           const char* nomeEdit, const char* nomeBotao, QCheckBox*& check, QLineEdit*& edit, QToolButton*& botao)
{
    // The parameter botao hides the function template of that name, hence the leading "::".
    check = ::botao<QCheckBox>(pai, nomeCheck, texto);
    edit = componente<QLineEdit>(pai, nomeEdit);
    edit->setAccessibleName(ExamesCampos::NomeDaLista(texto));
    botao = ::botao<QToolButton>(pai, nomeBotao, S("..."));
    ExamesCampos::NomeiaBotao(botao, texto);
    // Without focus policy, a click on the button leaves the cursor in the edit and Tab passes it
    // by.
    botao->setFocusPolicy(Qt::NoFocus);
    g->addWidget(check, linha, 0);
    g->addWidget(edit, linha, 1, 1, 3);
    g->addWidget(botao, linha, 4);
    // The signal toggled comes only on a change, so the starting state has to be applied once by
    // hand.
    TFuncaoGeral::HabilitaEdit(check, edit);
    QCheckBox* c = check;
    QLineEdit* e = edit;
    QObject::connect(check, &QCheckBox::toggled, edit, [c, e] { TFuncaoGeral::HabilitaEdit(c, e); });
    edit->installEventFilter(dono);
    ListaCodigos::FiltraColagem(edit);   // a paste keeps what typing would
}

// Installs the outer layout on dono, so it is called once per form, on a form without a layout,
// after selecao and ordem exist. The stretch keeps the buttons at the bottom.
void Rodape(QWidget* dono, QWidget* selecao, QWidget* ordem, QCheckBox*& avancar, QPushButton*& ok,
            QPushButton*& fechar)
{
    avancar = ::botao<QCheckBox>(dono, "chkAvancarPagina", S("Avançar Página"));
    ok = ::botao<QPushButton>(dono, "bt_ok", S("&Imprimir"));
    fechar = ::botao<QPushButton>(dono, "bt_fechar", S("&Fechar"));
    auto* v = new QVBoxLayout(dono);
    v->addWidget(selecao);
    auto* h = new QHBoxLayout;
    h->addWidget(ordem);
    h->addWidget(avancar);
    v->addLayout(h);
    v->addStretch();
    v->addLayout(linhaDeBotoes({ok, fechar}));
}

// Button ids follow the order of itens from 0, so the group's checkedId() is the index of the
// choice. With three items and marcado 1, the ids are 0, 1 and 2 and the second starts checked.
// marcado must be a valid index, since button() gives null for any other id.
QButtonGroup* Opcoes(QWidget* dono, QBoxLayout* onde, const QString& titulo, const char* nome,
                     std::initializer_list<const char*> itens, int marcado)
{
    auto* box = new QGroupBox(titulo, dono);
    box->setObjectName(S(nome));
    auto* bg = new QButtonGroup(dono);
    auto* l = new QVBoxLayout(box);
    int i = 0;
    for (const char* t : itens) {
        auto* r = new QRadioButton(S(t), box);
        r->setObjectName(S(nome) + QString::number(i));
        bg->addButton(r, i++);
        l->addWidget(r);
    }
    bg->button(marcado)->setChecked(true);
    onde->addWidget(box);
    return bg;
}

// The statement must name its columns Cod and Nome, as the grid columns and the returned values
// are looked up by these names. An unticked box opens no search.
void Pesquisa(QCheckBox* check, QLineEdit* edit, const QString& titulo, const QString& coluna, const QString& sql)
{
    if (!check->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("Nome"), coluna, QString(), 300);
    TFuncaoConfig::AcrescentaRetornoPesquisa(edit, p.Pesquisa(titulo, S("Cod"), S("Nome"), sql, false));
}

void PesquisaUnidade(QCheckBox* check, QLineEdit* edit)
{
    Pesquisa(check, edit, S("UPS"), S("Nome da UPS"), S("select COD as Cod, NFAN as Nome from UPS order by NFAN"));
}

void PesquisaExame(QCheckBox* check, QLineEdit* edit)
{
    Pesquisa(check, edit, S("Exame"), S("Nome do Exame"), S("select COD as Cod, DESCRICAO as Nome from TIPO_EXAME order by DESCRICAO"));
}

void PesquisaGrupo(QCheckBox* check, QLineEdit* edit)
{
    Pesquisa(check, edit, S("Grupo"), S("Nome do Grupo"), S("select COD as Cod, NOME as Nome from GRUPOEXAMES order by NOME"));
}

void PesquisaServidor(QCheckBox* check, QLineEdit* edit)
{
    Pesquisa(check, edit, S("Servidor"), S("Nome do Servidor"), S("select COD as Cod, NOME as Nome from FUNCIONARIOS order by NOME"));
}

void PesquisaLocal(QCheckBox* check, QLineEdit* edit, bool todos)
{
    Pesquisa(check, edit, S("Local"), S("Nome do Local"),
             todos ? S("select CODIGO as Cod, NOME as Nome from LOCAL_EXAME order by NOME")
                   : S("select distinct L.CODIGO as Cod, L.NOME as Nome from LOCAL_EXAME L "
                       "where exists (select 1 from TIPOXLOCAL T where T.LOCAL = L.CODIGO) order by L.NOME"));
}

// Adds a group on chave whose hidden, zero-height header serves only to start a page. With the
// unit as parent and rows (1,A), (1,B), (2,C), B breaks because unit 1 stayed, while C does not,
// as the unit changed with it. chavesPai needs at least one key: with none, the remembered list
// stays empty and the condition is never true.
TReportBand& Quebra(TReport& r, const QString& chave, const QStringList& chavesPai)
{
    TReportGroup& g = r.AddGroup(chave);
    TReportBand& h = g.Header(0);
    h.ForceNewPage = true;
    h.Visible = false;
    // The header prints once per group: it breaks unless the parent changed with it.
    auto pai = std::make_shared<QVariantList>();
    // The remembered parent values sit behind a shared pointer, so copies of this function go on
    // sharing one memory between calls.
    h.PrintIf = [pai, chavesPai](const TReportRow& row) {
        QVariantList atual;
        for (const QString& c : chavesPai) atual << row.value(c);
        // The first line starts over (the layout may be laid out again).
        const bool mesmoPai = row.line() > 1 && !pai->isEmpty() && *pai == atual;
        *pai = atual;
        return mesmoPai;
    };
    return h;
}

} // namespace RelExames
