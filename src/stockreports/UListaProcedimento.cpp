/*
 * Flattens a filter's codes to text and measures it in characters before handing it on; exactly
 * 8000 passes, while 8001 shows the message at the filter's edit and aborts.
 */
#include "UListaProcedimento.h"

#include "Abort.h"
#include "UFuncaoGeral.h"

#include <QLineEdit>

namespace {
// The width of f_retorna_lista's argument.
constexpr int kTamanhoLista = 8000;
}

QString ListaParaProcedimento(const TfrmSelRelEstoque::TFiltroLista& filtro)
{
    const QString lista = TfrmSelRelEstoque::ListaCodigos(filtro).toString();
    if (lista.size() > kTamanhoLista) {
        TFuncaoGeral::Mensagem(QStringLiteral("A lista de códigos informada é extensa demais; informe faixas menores."),
                               filtro.edt);
        Abort();
    }
    return lista;
}
